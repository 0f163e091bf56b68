#include "game/player/Player/Player.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/foundation/time/nvWorldTime.h"
#include "framework/online/nvNetwork.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/events/BoardEventTables.h"

// The capsule and the bonuses go round: `Ready` counts "Energy" down as it is spent, `Prepare` waits for the board to
// start them, and `Play` lasts until "Timer".

namespace {

constexpr int64_t kMinute = 60, kDay = 86400;
/// A player who holds more is not offered the welcome-back package.
constexpr int kMostWelcomeDiamonds = 1000;
constexpr int kLeastWelcomeDays = 5;

int StoreState(nvEncryptDictionary& saved, int state) {
    if (state == EventState::Start) state = EventState::Play;
    saved.Update("State", state);
    return state;
}

/// Says whether the goal has now been passed.
bool CountEnergy(nvEncryptDictionary& saved, int spent) {
    return saved.Add("Energy", -spent) < 0;
}

/// Says whether the day is a new one.
bool StampToday(nvEncryptDictionary& saved) {
    if (nvDateTime::IsToday(saved.GetString("Date"))) return false;
    saved.Update("Date", nvDateTime::Today());
    return true;
}

CUIEventBonus* BonusRow(const std::string& id) {
    const auto& bonuses = GameDataManager::inst()->UIEventBonusManager;
    return bonuses ? bonuses->GetBonus(id) : nullptr;
}

}  // namespace

// ---- The surprise capsule

CEnergyEvent* Player::SupriseCapsule_Row() const {
    return GameDataManager::inst()->EnergyEventManager->GetEvent("scapsule", GetLevel());
}

int Player::SupriseCapsule_CheckEvent() {
    const CEnergyEvent* row = SupriseCapsule_Row();
    if (!row || row->xEnergy.AsInt() < 1) return EventState::None;

    const int state = xSupriseCapsule->GetInt("State");
    return state == EventState::None ? SupriseCapsule_SetState(EventState::Prepare) : state;
}

int Player::SupriseCapsule_SetState(int nState) {
    const CEnergyEvent* row = SupriseCapsule_Row();
    if (!row) return EventState::None;

    if (nState == EventState::Start) {
        StampToday(*xSupriseCapsule);
        xSupriseCapsule->Update("Timer", nvDateTime::GetUnixTimestampUtc(row->xMin.AsInt() * kMinute));
    }
    if (nState == EventState::Start || nState == EventState::Ready) {
        xSupriseCapsule->Update("Energy", row->xNextEnergy.AsInt());
    }
    return StoreState(*xSupriseCapsule, nState);
}

void Player::SupriseCapsule_UseEnergy(int nEnergy) {
    if (!SupriseCapsule_Row()) return;

    const int state = xSupriseCapsule->GetInt("State");
    if (state == EventState::Ready && CountEnergy(*xSupriseCapsule, nEnergy)) {
        SupriseCapsule_SetState(EventState::Prepare);
    } else if (state == EventState::Play && nvDateTime::IsEndTimeUtc(SupriseCapsule_EndTimer())) {
        SupriseCapsule_SetState(EventState::Ready);
    }
}

void Player::SupriseCapsule_CheckDate() {
    const CEnergyEvent* row = SupriseCapsule_Row();
    if (row && row->ResetType == nvDateType::Daily && StampToday(*xSupriseCapsule)) {
        xSupriseCapsule->Update("Energy", row->xEnergy.AsInt());
    }
}

// ---- Event bonuses

CUIEventBonus* Player::UIEventBonus_GetActive(Text id) const {
    CUIEventBonus* row = BonusRow(id);
    if (!row || row->xEnergy.AsInt() < 1 || UIEventBonus_GetDaily(row) < 1 || row->Rate.empty()) return nullptr;

    const auto events = nvUIEventCenter::inst();
    return GetLevel() >= row->xLv.AsInt() && events && events->IsPlayEvent(row->Event, true) ? row : nullptr;
}

int Player::UIEventBonus_GetDaily(const CUIEventBonus* row) const {
    return row ? row->GetDaily(GetIAPAmount()) : 0;
}

int Player::UIEventBonus_CheckEvent(Text id) {
    if (!UIEventBonus_GetActive(id)) return EventState::None;

    const int state = UIEventBonus_Data(id)->GetInt("State");
    return state == EventState::None ? UIEventBonus_SetState(id, EventState::Ready) : state;
}

int Player::UIEventBonus_SetState(Text id, int nState) {
    const CUIEventBonus* row = BonusRow(id);
    if (!row) return EventState::None;

    nvEncryptDictionary& saved = *UIEventBonus_Data(id);
    if (nState == EventState::Ready) {
        if (saved.GetString("Date").empty()) StampToday(saved);
        saved.Update("Energy", (saved.GetInt("Count") != 0 ? row->xNextEnergy : row->xEnergy).AsInt());
    } else if (nState == EventState::Start) {
        const int minutes = row->xMin.AsInt();
        saved.Add("Count", 1);
        saved.Update("Timer", minutes < 1 ? 0 : nvDateTime::GetUnixTimestampUtc(minutes * kMinute));
    }
    return StoreState(saved, nState);
}

bool Player::UIEventBonus_IsExpired(Text id) const {
    return nvDateTime::IsExpiredUtc(UIEventBonus_EndTimer(id));
}

void Player::UIEventBonus_UseEnergy(int nEnergy) {
    for (const auto& [id, row] : *GameDataManager::inst()->UIEventBonusManager) {
        if (!UIEventBonus_GetActive(id)) continue;
        UIEventBonus_CheckDate(id);

        nvEncryptDictionary& saved = *UIEventBonus_Data(id);
        const int state = saved.GetInt("State");
        if (state == EventState::Ready && saved.GetInt("Count") < UIEventBonus_GetDaily(&row) &&
            CountEnergy(saved, nEnergy)) {
            UIEventBonus_SetState(id, EventState::Prepare);
        } else if (state == EventState::Play && UIEventBonus_IsExpired(id)) {
            UIEventBonus_SetState(id, EventState::Ready);
        }
    }
}

void Player::UIEventBonus_CheckDate(Text id) {
    const CUIEventBonus* row = BonusRow(id);
    nvEncryptDictionary& saved = *UIEventBonus_Data(id);
    if (!row || !StampToday(saved)) return;

    saved.Update("Count", 0);
    if (saved.GetInt("State") == EventState::Ready) saved.Update("Energy", row->xEnergy.AsInt());
}

// ---- Producers without cool-down

bool Player::CooltimeZero_IsAvailable() const {
    if (Main::RvIntCfg("CooltimeZero_Time") < 1) return false;
    return CooltimeZero_IsActive() || GetLevel() >= Main::RvIntCfg("CooltimeZero_Lv");
}

void Player::CooltimeZero_Init() {
    if (CooltimeZero_IsAvailable() && StampToday(*xCooltimeZero)) {
        CooltimeZero_AddTime(Main::RvIntCfg("CooltimeZero_Time") * 60);
    }
}

void Player::CooltimeZero_AddTime(int seconds) {
    if (seconds > 0)
        xCooltimeZero->Update("Timer", nvDateTime::ExtendTimestamp(xCooltimeZero->GetLong("Timer"), seconds));
}

int64_t Player::CooltimeZero_GetRemainSeconds() const {
    const int64_t end = xCooltimeZero->GetLong("Timer");
    return end < 1 ? 0 : std::max<int64_t>(0, end - nvDateTime::GetUnixTimeStamp());
}

// ---- Welcome back

bool Player::CheckWelcomeReward() {
    if (m_bCheckWelcomeReward || !nvNetwork::IsAvailable() || !nvWorldTime::inst()->IsServerTime()) return false;
    WelcomeReward_MarkChecked();

    const int level = Main::RvInt("wrewardLv"), days = Main::RvInt("wrewardDay");
    if (Diamond() > kMostWelcomeDiamonds || level == 0 || GetLevel() < level) return false;
    if (days < kLeastWelcomeDays || m_lWelcomeLastAccess == 0) return false;

    const int daysAway = static_cast<int>((nvDateTime::GetUnixTimeStamp() - m_lWelcomeLastAccess) / kDay);
    DB2->SetInt("WelcomeRewardDay", daysAway);
    return daysAway >= days;
}

void Player::WelcomeReward_NewSession() {
    if (std::exchange(m_bCheckWelcomeReward, false)) m_lWelcomeLastAccess = xWelcomeRewardTime.AsLong();
}
