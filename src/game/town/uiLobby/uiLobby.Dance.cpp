#include "game/town/uiLobby/uiLobby.h"
#include "engine/animation/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "framework/services/text/nvInteger.h"
#include "game/events/dance/DanceParty.h"
#include "game/events/dance/DanceTables.h"
#include "game/events/dance/uiPlayingDanceTime.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/town/Clips.h"
#include "game/town/guests/guestMoveArea.h"

namespace {

using Fields = std::vector<std::string>;

float toFloat(std::string_view text) {
    return Strings::ParseFloat(text).value_or(0);
}

CDancePartyAction ReadTurn(const Fields& fields) {
    CDancePartyAction move;
    if (fields.size() > 1) move.Direction = Strings::Trim(fields[1]);
    if (fields.size() > 2) move.Percent = static_cast<float>(nvInteger::Parse(fields[2]));
    return move;
}

CDancePartyAction ReadAnimation(const Fields& fields) {
    CDancePartyAction move;
    move.Animation = Strings::Trim(fields[0]);
    const Fields speeds = Strings::Split(fields.size() > 1 ? fields[1] : "1", '~');
    move.TimeScale1 = toFloat(speeds[0]);
    move.TimeScale2 = toFloat(speeds[speeds.size() > 1 ? 1 : 0]);
    move.Loop = fields.size() > 2 && Strings::Trim(fields[2]) == "loop";
    if (fields.size() > 3) move.Delay = toFloat(fields[3]);
    if (fields.size() > 4) move.Percent = toFloat(fields[4]);
    return move;
}

void FadeMenu(CanvasGroup* menu, bool show) {
    menu->SetBlocksRaycasts(show);
    Tween::Fade(menu, show ? 1 : 0, 0.5f);
}

}  // namespace

void uiLobby::PlayDanceTime(CDanceParty* party) {
    if (!party) party = GameDataManager::inst()->DancePartyManager->GetDanceTime("free");
    if (!party) return Log::Warning("There is no free dance party");

    stopAutoCat();
    EyeToggle->SetOn(true);
    QuickMove(true, [this, party] {
        SetActiveIfAny(DanceParty, true);
        Floor0GuestArea->PlayDance(*party);
        Main::GetUI<uiPlayingDanceTime>("PlayingDanceParty")->Open(*party, [party] {
            Clips::PlayMusic(party->Music, "dance");
        });
        FadeMenu(BottomLeftMenuCanvasGroup, false);
    });
}

void uiLobby::StopDanceTime() {
    SetActiveIfAny(DanceParty, false);
    Floor0GuestArea->StopDance();
}

void uiLobby::EndDanceParty(bool withRewards) {
    // The mode counts as a popup, and would keep the dance-time window from coming back.
    if (m_enumMode == LobbyMode::DanceParty) m_enumMode = LobbyMode::None;
    EyeToggle->SetOn(false);
    FadeMenu(BottomLeftMenuCanvasGroup, true);
    ShowFastTopMenu();
    if (withRewards) Floor0GuestArea->DanceReward();
    playLobbyMusic();
    Main::OpenUI("DanceTimeEvent");
}

void uiLobby::OnEventAction(const std::string& type, const std::string& script) {
    if (type == "RC" && !script.empty()) Floor0GuestArea->OnEventAction(getAnimationList(script));
}

std::vector<CDancePartyAction> uiLobby::getAnimationList(std::string_view script) {
    std::vector<CDancePartyAction> moves;
    for (const std::string& entry : Strings::Split(script, '/')) {
        const Fields fields = Strings::Split(entry, ',');
        if (fields[0].size() > 1) moves.push_back(fields[0] == "dir" ? ReadTurn(fields) : ReadAnimation(fields));
    }
    return moves;
}
