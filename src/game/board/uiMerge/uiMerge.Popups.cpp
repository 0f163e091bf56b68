// What opens by itself over the board, and the buttons that follow the player's account.

#include "engine/ui/Label.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/sound/GameSnd.h"
#include "game/account/nvMemberMng.h"
#include "game/board/uiMerge/uiMerge.State.h"
#include "game/orders/mgQuest.h"
#include "game/passes/uiCheckIn2.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/rewards/RewardQueueManager.h"
#include "game/shops/ui_WelcomeReward.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/events/PassTables.h"

namespace {

constexpr int64_t kSecondsADay = 86400;

bool IsShown(const Node* node) {
    return node && node->ActiveSelf();
}

}  // namespace

// The offers that open by themselves wait, as for a busy board, once the visit has had its share of them.

void uiMerge::State::CheckBlackFridayPopUp() {
    if (board.IsOpenActiveUI() || Player::inst()->BlackFriday_CheckState() != OfferState::Running) return;
    if (m_bBlackFridayEventPopup || !Main::MayInterrupt()) return;
    GameSnd::Play("click");
    m_bBlackFridayEventPopup = Main::OpenPackageEtc("pack_musthave");
    if (m_bBlackFridayEventPopup) Main::CountInterruption();
}

void uiMerge::State::CheckCheckIn2PopUp() {
    if (!IsShown(View().CheckIn2Button) || !IsShown(View().CheckIn2New) || board.IsOpenActiveUI()) return;
    // It opens by itself once a date at most, and like every offer that opens unasked, within the visit's share.
    const std::string today = nvDateTime::GetDate();
    if (Player::DB2->GetString(CheckIn2Days::kShownByItself) >= today || !Main::MayInterrupt()) return;
    Player::DB2->SetString(CheckIn2Days::kShownByItself, today);
    GameSnd::Play("click");
    Main::OpenUI("CheckIn2");
    Main::CountInterruption();
}

void uiMerge::State::CheckPackageEventPopUp() {
    if (board.IsOpenActiveUI() || !Main::MayInterrupt()) return;
    const int stage = Player::inst()->WeekendPack_CheckState();
    const bool first = !std::exchange(m_bInitPackageEvent, true);
    if (first && (stage == OfferState::Running || stage == OfferState::SecondStage)) {
        if (Main::OpenPackageEtc(stage == OfferState::Running ? "weekly_pack_pop01" : "weekly_pack_pop02"))
            Main::CountInterruption();
    } else {
        Player::inst()->WeekendPack_AutoPopup2(false);
    }
}

void uiMerge::State::CheckBoard7ExtendPopUp() {
    if (board.IsOpenActiveUI() || !Player::inst()->IsLobbyVisit() || m_nPlayerLevel <= 3) return;
    if (board.IsBoardExtend() || Main::IsPopUpMask(PopUpMask::Board7Extend) || !Main::MayInterrupt()) return;
    Main::SetPopUpMask(PopUpMask::Board7Extend);
    board.OnClickBoardExpand();
    Main::CountInterruption();
}

void uiMerge::State::CheckCauldronPopUp() {
    if (!board.IsOpenActiveUI() && Main::MayInterrupt() &&
        nvDateTime::IsEndTime(Player::inst()->xCauldronPopUpTIme.AsLong()) && Main::OpenPackageCauldron(false)) {
        Main::CountInterruption();
    }
}

void uiMerge::CheckCheckIn2New() {
    if (!View->CheckIn2Button) return;
    // The button is there while the check-in has weeks to pay.
    const bool weeks = GameDataManager::inst()->CheckIn2Manager->GetWeekNum() > 0;
    if (View->CheckIn2Button->ActiveSelf() != weeks) {
        View->CheckIn2Button->SetActive(weeks);
        View->CheckIn2Button->SetScale(1);
        AutoAlignQuest();
    }
    if (weeks) SetActiveIfAny(View->CheckIn2New, CheckIn2Days::CanClaim(nvDateTime::GetDate()));
}

void uiMerge::checkWelcomeReward() {
    Player& player = *Player::inst();
    const bool pending = ui_WelcomeReward::Pending_Is();
    if ((!pending && !player.CheckWelcomeReward()) || !Main::GetUI("WelcomeReward")) return;
    if (pending) {
        player.WelcomeReward_MarkChecked();
    } else {
        ui_WelcomeReward::Pending_Set(true);
        RewardQueueManager::RequestSave();
    }
    Main::OpenUI("WelcomeReward", false);
}

void uiMerge::State::CheckShareButton() {
    if (IsShown(View().Share2Button))
        View().Share2Button->SetActive(Main::RvBool(Main::getOS() == "Ios" ? "iOSInvite" : "androidInvite"));
}

void uiMerge::CheckShareReward() {
    if (IsShown(View->ShareRewardButton))
        SetActiveIfAny(View->ShareRewardNew, Player::inst()->xShareReward.AsInt() == 0);
}

void uiMerge::CheckShare2New() {
    const auto members = nvMemberMng::inst();
    if (!members || !IsShown(View->Share2Button)) return;
    const bool isNew = members->Invite_GetIdx() < 1;
    SetActiveIfAny(View->Share2New, isNew);
    if (!isNew) return;

    nvEncryptDictionary& invite = *Player::inst()->xInvite;
    if (nvDateTime::IsExpired(invite.GetLong("PopUpTimer"))) invite.Update("PopUp", 0);
    if (IsOpenActiveUI() || invite.GetInt("PopUp") != 0) return;
    Main::OpenShareUI(false);
    invite.Update("PopUp", 1);
    if (const int days = Main::RvInt("invitePopupDay"); days > 0) {
        invite.Update("PopUpTimer", nvDateTime::GetUnixTimeStamp(days * kSecondsADay));
    }
}

void uiMerge::ShareReward(Vec2 position) {
    Money->Add("diamond", Main::RvInt("ShareReward"), position);
    CheckShareReward();
}

void uiMerge::OnClickShareUI() {
    Main::OpenShareUI(true);
}

void uiMerge::refreshInviteRewardNum() {
    const auto members = nvMemberMng::inst();
    const int waiting = members ? members->Invite_GetRewardableNum() : 0;
    SetActiveIfAny(View->InviteRewardableGroup, waiting > 0);
    if (View->InviteRewardableNumText) View->InviteRewardableNumText->SetText(std::to_string(waiting));
}

void uiMerge::State::OnChangeGold() {
    Node* button = View().BuildDecoButton;
    if (board.IsEventBoard()) return button->SetActive(false);
    const int gold = Player::inst()->Gold();
    const bool affordable = gold >= m_nDecoPrice, shown = affordable && m_nQuestOKCnt >= 1;
    View().NewGoldDecoImage->SetActive(affordable);
    View().BuildHandGuide->SetActive(shown && m_nPlayerLevel < m_nBuildGuideLevel && gold >= m_nBuildGuideGold);
    if (shown == button->ActiveSelf()) return;

    button->SetActive(shown);
    if (!shown) return board.AutoAlignQuest();
    button->SetScale(0);
    Tween::Scale(button, 1.f, 0.7f).SetEase(Ease::OutBack);
    // An order that can be served is the player's next step, and may stand far from the button: it keeps the view.
    const mgQuest* ready = board.FirstReadyOrder();
    board.AutoAlignQuest(true, ready ? ready->GetNode() : button, 0.75f);
}
