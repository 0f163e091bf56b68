#include "game/shell/services/Reminders.h"

#include "engine/core/Strings.h"
#include "engine/io/SystemClock.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/nvLocalNotiMng.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/text/nvInteger.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/player/ItemEnergy.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/system/MessageTables.h"

namespace {

constexpr const char* kComeBackChannel = "CH1";
constexpr const char* kStateChannel = "CH2";
constexpr const char* kTitleKey = "GAME_MISSION";
constexpr int64_t kShortestNotice = 10;
constexpr double kRenewalHours = 6;
constexpr int kMostBodies = 6;

bool LocalPush_IsOn() {
    return Main::RvBool("localpush", true) && (!Player::inst() || Player::inst()->xOptPush.AsInt() != 0);
}

std::string Schedule(const char* channel, const std::string& titleKey, const std::string& bodyKey, int64_t seconds,
                     const std::string& smallIcon = "app_icon_id", const std::string& largeIcon = "app_large_icon_id") {
    return nvLocalNotiMng::inst()->SendPush(channel, nvLangMng::GetText(titleKey), nvLangMng::GetText(bodyKey),
                                            smallIcon, largeIcon,
                                            SystemClock::Now().AddSeconds(static_cast<double>(seconds)));
}

void Cancel(std::vector<std::string>& ids) {
    for (const std::string& id : std::exchange(ids, {})) nvLocalNotiMng::inst()->CancelPush(id);
}

int64_t SecondsUntil(const std::string& state) {
    if (state == "energy_full") return Player::inst()->Energy->GetRemainChargeTime();
    if (state == "chestbox_complete") return Main::MergeUI()->GetChestRemainTime();
    if (state == "goldenergy_full") return Player::inst()->Manager_GetGoldEnergyFullRemainTime();
    return 0;
}

}  // namespace

void Reminders::SetLocalPush() {
    if (!LocalPush_IsOn()) return LocalPush_CancelAll();
    LocalPush_CancelState();
    Guarded(Main::inst(), [this] { checkLocalPush(); });
    Guarded(Main::inst(), [this] { setEventLocalPush(); });
    LocalPush_ScheduleDay();
}

void Reminders::LocalPush_CancelAll() {
    if (m_listPushStateKey.empty() && m_listPushDayKey.empty()) return;
    nvLocalNotiMng::inst()->CancelAllNotifications();
    m_listPushStateKey.clear();
    m_listPushDayKey.clear();
}

void Reminders::LocalPush_CancelState() {
    Cancel(m_listPushStateKey);
}

void Reminders::checkLocalPush() {
    if (!Player::inst() || !GameDataManager::inst()) return;
    const auto& rows = *GameDataManager::inst()->LocalPushManager;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        const int64_t seconds = SecondsUntil(row->ID);
        if (seconds < kShortestNotice) continue;
        m_listPushStateKey.push_back(
            Schedule(kStateChannel, kTitleKey, "LPUSH_" + row->ID, seconds, row->SmallIcon, row->LargeIcon));
    }
}

void Reminders::setEventLocalPush() {
    if (!nvUIEventCenter::inst()) return;
    for (const auto& push : nvUIEventCenter::inst()->GetEventLocalPushes()) {
        const int64_t seconds = push.Timestamp - nvDateTime::GetUnixTimeStamp();
        if (seconds < kShortestNotice) continue;
        m_listPushStateKey.push_back(
            Schedule(kStateChannel, push.TitleKey.empty() ? kTitleKey : push.TitleKey, push.BodyKey, seconds));
    }
}

void Reminders::LocalPush_ScheduleDay() {
    if (!m_listPushDayKey.empty() && (SystemClock::Now() - m_dtPushDay).TotalHours() < kRenewalHours) return;
    Cancel(m_listPushDayKey);
    m_dtPushDay = SystemClock::Now();

    std::vector<std::string> bodies;
    for (int number = kMostBodies; number >= 1; --number) {
        const std::string key = fmt::format("LPUSH_BODY{}", number);
        if (nvLangMng::HasText(key) && Strings::Utf16Length(nvLangMng::GetText(key)) > 1) bodies.push_back(key);
    }
    if (bodies.empty()) return;

    for (const std::string& part : Strings::Split(Main::RvString("localpush_days"), ',')) {
        const int64_t days = nvInteger::Parse(part);
        if (days <= 0) continue;
        m_listPushDayKey.push_back(
            Schedule(kComeBackChannel, kTitleKey, bodies[m_listPushDayKey.size() % bodies.size()], days * 86400));
    }
}
