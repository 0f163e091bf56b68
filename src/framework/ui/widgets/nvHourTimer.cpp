#include "framework/ui/widgets/nvHourTimer.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Label.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/language/nvLangMng.h"

REGISTER_COMPONENT(nvHourTimer, Component);

void nvHourTimer::Describe(Schema<nvHourTimer>& schema) {
    schema.Field("DayEnable", &nvHourTimer::DayEnable)
        .Optional("TimeText", &nvHourTimer::TimeText)
        .Field("OnEndTimer", &nvHourTimer::m_onEndTimer);
}

std::string nvHourTimer::FormatRemaining(int64_t seconds, bool days) {
    seconds = std::max<int64_t>(seconds, 0);
    const int64_t hours = seconds / 3600, minutes = seconds / 60 % 60;
    if (hours >= 24 && days) {
        const int64_t whole = hours / 24;
        const std::string clock = Format("{0:D2}:{1:D2}", hours % 24, minutes);
        return whole == 1 ? Format(nvLangMng::GetText("TIME_DAY", "{0} day {1}"), whole, clock)
                          : Format(nvLangMng::GetText("TIME_DAYS", "{0} days {1}"), whole, clock);
    }
    if (hours > 0) return Format("{0:D2}:{1:D2}:{2:D2}", hours, minutes, seconds % 60);
    return Format("{0:D2}:{1:D2}", minutes, seconds % 60);
}

namespace {

// The form a count takes in the current language. A language that lacks a key for it uses the plain plural.
std::string_view PluralSuffix(int64_t n) {
    const std::string language = nvLangMng::HasInstance() ? nvLangMng::inst()->GetCurrentLanguage() : "";
    if (language == "Russian") {
        if (n % 10 == 1 && n % 100 != 11) return "";
        if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14)) return "S_FEW";
        return "S";
    }
    if (language == "Arabic") {
        if (n == 1) return "";
        if (n % 100 >= 2 && n % 100 <= 10) return "S_FEW";
        return "S";
    }
    return n == 1 ? "" : "S";
}

}  // namespace

std::string nvHourTimer::FormatSpan(int64_t seconds) {
    struct Unit {
        int64_t length;
        std::string_view key, fallbackOne, fallbackMany;
    };
    static constexpr Unit kUnits[] = {{86400, "TIME_SPAN_DAY", "{0} day", "{0} days"},
                                      {3600, "TIME_SPAN_HOUR", "{0} hour", "{0} hours"},
                                      {60, "TIME_SPAN_MINUTE", "{0} minute", "{0} minutes"},
                                      {1, "TIME_SPAN_SECOND", "{0} second", "{0} seconds"}};
    seconds = std::max<int64_t>(seconds, 0);
    const Unit* unit = &kUnits[std::size(kUnits) - 1];
    for (const Unit& each : kUnits) {
        if (seconds >= each.length && seconds % each.length == 0) {
            unit = &each;
            break;
        }
    }
    const int64_t count = seconds / unit->length;
    const std::string_view suffix = PluralSuffix(count);
    std::string key = std::string(unit->key) + std::string(suffix);
    if (suffix.size() > 1 && !nvLangMng::HasText(key)) key = std::string(unit->key) + "S";
    return Format(nvLangMng::GetText(key, count == 1 ? unit->fallbackOne : unit->fallbackMany), count);
}

void nvHourTimer::SetTimer(int64_t lEndTime) {
    if (!IsActiveAndEnabled()) return;
    m_lEndTime = lEndTime;
    m_corTimer.Stop();
    if (ShowRemaining()) {
        m_corTimer = StartRoutine(OnChangeTimer());
    } else if (m_finishing) {
        m_lEndTime = 0;
    } else {
        Finish();
    }
}

void nvHourTimer::AddTimer(int nTimer) {
    SetTimer(nvDateTime::GetUnixTimestamp() + nTimer);
}

void nvHourTimer::EndTimer() {
    m_corTimer.Stop();
    if (std::exchange(m_lEndTime, 0) > 0) Finish();
}

bool nvHourTimer::IsEndTimer() const {
    return nvDateTime::GetUnixTimestamp() >= m_lEndTime;
}

void nvHourTimer::OnEnable() {
    if (m_lEndTime != 0) SetTimer(m_lEndTime);
}

Routine nvHourTimer::OnChangeTimer() {
    do {
        co_await RealSeconds(1);
    } while (ShowRemaining());
    Finish();
}

bool nvHourTimer::ShowRemaining() {
    const int64_t now = nvDateTime::GetUnixTimestamp();
    const int64_t remaining = std::max(m_lEndTime, now) - now;
    if (TimeText) TimeText->SetText(FormatRemaining(remaining, DayEnable));
    return remaining > 0;
}

void nvHourTimer::Finish() {
    // Cleared first: a handler may start the next countdown.
    m_lEndTime = 0;
    m_corTimer = {};
    m_finishing = true;
    m_onEndTimer.Invoke();
    OnEndTimer.Raise();
    m_finishing = false;
}
