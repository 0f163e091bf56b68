#include "game/events/dance/DanceParty.h"

#include <utility>

#include "engine/animation/Rig.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/town/StoryTables.h"
#include "game/town/story/dialogueAutoResize.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(DJAction, Component);
REGISTER_COMPONENT(DanceParty, Component);

void DJAction::Describe(Schema<DJAction>& schema) {
    schema.Field("GuestRig", &DJAction::GuestRig).Field("DialogBox", &DJAction::DialogBox);
}

void DJAction::ShowDialogue(int number) {
    DialogBox->Close();
    if (number < 1) return;
    const auto& lines = GameDataManager::inst()->DialogueGuestManager->GetDiaLoalogueList("dj");
    if (number > std::ssize(lines)) return Log::Warning("The disc jockey has no line {}", number);
    DialogBox->Open(nvLangMng::GetText("DG_" + lines[number - 1].ID), 0.3f);
}

void DanceParty::Describe(Schema<DanceParty>& schema) {
    schema.Field("DJ", &DanceParty::DJ)
        .Field("StandsFor", &DanceParty::StandsFor)
        .Handler("OnEventAction", &DanceParty::OnEventAction);
}

void DanceParty::OnEnable() {
    OnEventAction("DJ:dialogue,0");
    const auto room = GetNode()->Parent();
    if (!room || StandsFor.empty()) return;
    for (const auto& name : Strings::Split(StandsFor, ',')) {
        const Ref<Node> node = room->Find(Strings::Trim(name));
        if (!node || !node->ActiveSelf()) continue;
        node->SetActive(false);
        m_hidden.push_back(node);
    }
}

void DanceParty::OnDisable() {
    for (const Ref<Node>& node : std::exchange(m_hidden, {}))
        if (node) node->SetActive(true);
}

void DanceParty::OnEventAction(const std::string& text) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return;
    const std::string head = Strings::Trim(text.substr(0, colon));
    const std::string rest = text.substr(colon + 1);

    if (head == "DJ") {
        const auto fields = Strings::Split(rest, ',');
        if (fields.size() >= 2 && fields[0] == "dialogue") DJ->ShowDialogue(nvInteger::Parse(fields[1]));
    } else if (head == "SND") {
        GameSnd::Play(rest);
    } else if (head == "RC" || head == "R" || head == "M") {
        Main::LobbyUI()->OnEventAction(head, rest);
    }
}
