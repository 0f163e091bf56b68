#include "game/chat/AIChatPopup.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "game/chat/AIChatLog.h"
#include "game/chat/AIChatManager.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/town/Floors.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(AIChatButton, Component);
REGISTER_COMPONENT(AIChatPopup, GamePopup);

namespace {

void RefreshBadge() {
    if (const Ref<uiLobby> lobby = Main::LobbyUI()) lobby->CheckAIChatNew();
}

}  // namespace

void AIChatButton::Describe(Schema<AIChatButton>& schema) {
    schema.Handler("OnClickButton", &AIChatButton::OnClickButton);
}

void AIChatButton::OnEnable() {
    RefreshBadge();
    if (!Main::IsTestMode() && Player::inst() && !Player::inst()->IsUnlockAIChat(true)) GetNode()->SetActive(false);
}

void AIChatButton::OnClickButton() {
    if (!Player::inst()->IsUnlockAIChat()) {
        Main::Alert(nvLangMng::GetText("GAME_CHECKING"));
        return;
    }
    Player::inst()->SetVisitAIChat();
    RefreshBadge();
    Main::OpenUI("AIChatPopup");
    if (const Ref<AIChatPopup> popup = Main::GetUI<AIChatPopup>("AIChatPopup")) popup->Init("manager_01");
}

void AIChatPopup::Describe(Schema<AIChatPopup>& schema) {
    schema.Field("nameText", &AIChatPopup::nameText)
        .Field("descriptionText", &AIChatPopup::descriptionText)
        .Field("portraitImage", &AIChatPopup::portraitImage)
        .Handler("OnClickAIChat", &AIChatPopup::OnClickAIChat)
        .Handler("OnClickNext", &AIChatPopup::OnClickNext)
        .Handler("OnClickPrevious", &AIChatPopup::OnClickPrevious);
}

std::vector<std::string> AIChatPopup::Characters() {
    // The floor being decorated counts as reached; the spare one above the last has nobody of its own.
    const int reached =
        std::clamp(Player::inst() ? Player::inst()->GetFloor() + 1 : 1, 1, std::max(Floors::PeopleFloors(), 1));
    std::vector<std::string> characters;
    for (int floor = 1; floor <= reached; ++floor) characters.push_back(Format("manager_{0:00}", floor));
    for (int floor = 1; floor <= reached; ++floor) characters.push_back(Format("guest_{0:00}", floor));
    return characters;
}

void AIChatPopup::onOpen() {
    if (!isVisible() && Player::inst()->IsUnlockAIChat()) show();
    SetManager();
}

void AIChatPopup::Init(const std::string& characterId) {
    m_characterId = characterId;
    SetManager();
}

void AIChatPopup::SetManager() {
    sManagerName = nvLangMng::GetText("CHAR_" + m_characterId);
    managerDescription = nvLangMng::GetText("DESC_" + m_characterId);
    if (nameText) nameText->SetText(sManagerName);
    if (descriptionText) descriptionText->SetText(managerDescription);
    if (portraitImage) portraitImage->SetSprite(Main::GetSprite(m_characterId));
}

void AIChatPopup::Step(int by) {
    GameSnd::Play("click");
    const auto characters = Characters();
    const auto found = std::ranges::find(characters, m_characterId);
    const int at = found == characters.end() ? 0 : static_cast<int>(found - characters.begin());
    const int count = static_cast<int>(characters.size());
    Init(characters[static_cast<size_t>(((at + by) % count + count) % count)]);
}

void AIChatPopup::OnClickNext() {
    Step(1);
}

void AIChatPopup::OnClickPrevious() {
    Step(-1);
}

void AIChatPopup::OnClickAIChat() {
    if (!Player::inst()->IsUnlockAIChat()) {
        Main::Alert(nvLangMng::GetText("GAME_CHECKING"));
        return;
    }
    const Ref<AIChatManager> chat = AIChatManager::Find();
    if (!chat) {
        AIChatLog::Server("OnClickAIChat : there is no chat screen.");
        return;
    }
    chat->aiChatPopup = Ref<AIChatPopup>(this);
    chat->characterID = m_characterId;
    chat->curNPCSpriteKey = m_characterId;
    chat->SetCurrentCharacterFromUI(sManagerName, managerDescription);
    Close();
    chat->Open();
    Player::inst()->SetVisitAIChat();
    Player::inst()->SetNewAIMessageCount(0);
    RefreshBadge();
}
