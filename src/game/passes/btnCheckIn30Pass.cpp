#include "game/passes/btnCheckIn30Pass.h"

#include <algorithm>

#include "engine/scene/Schema.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/nvTransform.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/nvNetwork.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/passes/ui_CheckIn30_Event.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/events/PassTables.h"
#include "game/town/uiLobby/LobbyButtons.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(btnCheckIn30Pass, Component);

namespace {

constexpr int64_t kRecordAfterSeason = 86400;
/// The season whose record was wiped; it is kept through the wipe.
constexpr const char* kSeasonPlayed = "_Season";

}  // namespace

void btnCheckIn30Pass::Describe(Schema<btnCheckIn30Pass>& schema) {
    schema.Optional("CheckInGroup", &btnCheckIn30Pass::CheckInGroup)
        .Optional("NewImage", &btnCheckIn30Pass::NewImage)
        .Optional("EventTimer", &btnCheckIn30Pass::EventTimer)
        .Handler("OnClickOpenPass", &btnCheckIn30Pass::OnClickOpenPass);
}

bool btnCheckIn30Pass::isEndTimer() const {
    return !xDicPass || nvDateTime::IsEndTime(xDicPass->GetLong("Timer"));
}

bool btnCheckIn30Pass::isCheckRewarded(int days) const {
    const Player& player = *Player::inst();
    for (int day = 1; day <= days; ++day)
        if (!player.PassReward_IsSet(m_sPassCode, day)) return false;
    return true;
}

int btnCheckIn30Pass::checkState() {
    const Ref<Player> player = Player::inst();
    if (!xDicPass || !m_cPass || player->GetLevel() < m_cPass->xLimitLv.AsInt()) return Outside;
    const std::string season = m_cPass->xEventDate.AsString();
    if (nvDateTime::IsExpired(xDicPass->GetLong("ETimer"))) {
        const std::string played = xDicPass->GetString(kSeasonPlayed);
        xDicPass->RemoveAll();
        xDicPass->Update(kSeasonPlayed, played);
    }
    const std::string today = nvDateTime::Today();
    const int state = xDicPass->GetInt("State");
    if (today == xDicPass->GetString("Date")) return state < Running ? state : isEndTimer() ? Ended : state;

    int next = state;
    if (state < Running) {
        if (!nvDateTime::IsRangeDate(season, true)) return Outside;
        // A season already played to its end, with the clock put back into it, does not start again.
        if (xDicPass->GetString(kSeasonPlayed) == season) return Outside;
        // A new season: what the last one claimed, and the shop's record of its purchase, are forgotten.
        const int days = m_cPass->xNum.AsInt();
        player->CShop_Reset(m_cPass->xInApp.AsString());
        player->PassReward_Clear(m_sPassCode, days);
        player->PassReward_Clear(m_sPassCode + "_ad", days);
        next = New;
    } else if (isEndTimer()) {
        next = Ended;
    }
    xDicPass->Update("Date", today);
    xDicPass->Update("State", next);
    return next;
}

void btnCheckIn30Pass::SetState(int state) {
    if (!xDicPass) return;
    xDicPass->Update("State", state);
    if (state != Running || !m_cPass) return;
    const int64_t seasonEnd = nvDateTime::GetExpiredTimestamp(m_cPass->xEventDate.AsString());
    const std::string lastDay = m_cPass->xEndDate.AsString();
    const int64_t end = std::max(seasonEnd, lastDay.empty() ? 0 : nvDateTime::GetUnixTimestamp(lastDay, true));
    xDicPass->Update("Timer", end);
    xDicPass->Update("ETimer", end + kRecordAfterSeason);
    xDicPass->Update(kSeasonPlayed, m_cPass->xEventDate.AsString());
}

void btnCheckIn30Pass::Check(const CButtonCheckIn30Pass& entry) {
    if (m_cButtonPass && m_cButtonPass != &entry) return;
    SetActive(false);
    m_cButtonPass = nullptr;
    if (!entry.U || !Player::inst() || !nvNetwork::IsAvailable()) return;
    m_sPassCode = entry.ID;
    m_cPass = GameDataManager::inst()->PassManager->GetPass(entry.ID);
    xDicPass = Player::DB2->GetNewDictionary("SPass_" + entry.ID);
    int state = checkState();
    const Ref<uiLobby> lobby = Main::LobbyUI();
    if (state == New && lobby && !lobby->IsOpenActiveUI()) {
        SetState(Running);
        state = Running;
        // The season opens its popup once by itself, unless this visit has had its share of popups: then the
        // button alone shows it.
        m_cButtonPass = &entry;
        if (Main::MayInterrupt()) {
            OnClickOpenPass();
            Main::CountInterruption();
        }
    }
    if (state != Running && state != 2) {
        m_cButtonPass = nullptr;
        return;
    }
    SetActive(true);
    m_cButtonPass = &entry;
    if (EventTimer) EventTimer->SetTimer(xDicPass->GetLong("Timer"));
    CheckPassNew();
    nvTransform::AllHideChildsStartsWith(CheckInGroup, entry.ID);
}

void btnCheckIn30Pass::OnClickOpenPass() {
    if (!m_cPass || !m_cButtonPass) return;
    if (isEndTimer()) return Check(*m_cButtonPass);
    // The first opening is the season's own; the badge goes out on the player's first tap.
    if (xDicPass->Add("Open", 1) > 1 && NewImage) NewImage->SetActive(false);
    GameSnd::Play("click");
    if (const Ref<ui_CheckIn30_Event> screen = Main::GetUI<ui_CheckIn30_Event>(m_cButtonPass->UI)) screen->Open(this);
}

void btnCheckIn30Pass::CheckPassNew() {
    if (!m_cPass) return;
    const int days = Player::inst()->GetCheckInSeasonPassCnt(m_sPassCode, false);
    SetActiveIfAny(NewImage, !isCheckRewarded(std::min(days, m_cPass->xNum.AsInt())));
}

void btnCheckIn30Pass::CheckPassRewards() {
    if (!xDicPass || !m_cPass) return;
    CheckPassNew();
    if ((NewImage && NewImage->ActiveSelf()) || !isCheckRewarded(m_cPass->xNum.AsInt())) return;
    xDicPass->Update("State", static_cast<int>(Ended));
    SetActive(false);
}
