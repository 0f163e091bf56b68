#include "game/player/DailyLog.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "framework/foundation/stores/nvEncryptDB.h"

namespace {

constexpr std::string_view DLOG_MORE = "WXYZabcdefghijklmnopqrstuvwxyz-_";
constexpr std::string_view DLOG_END = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
constexpr int kRadix = 32;
constexpr int kKeysPerMonth = 32;
constexpr const char* kBaseKey = "DLogBase";

std::string SlotKey(int slot) {
    return Format("DLog{0}", slot);
}

}  // namespace

void DailyLog::Check(DateTime today) {
    const std::vector<int> base = Read(m_store.GetString(kBaseKey));
    if (!base.empty()) {
        if (base[0] >= DayKey(today)) return;
        Months months = Slots();
        const int slot = Append(months, base);
        m_store.SetString(SlotKey(slot), months[slot]);
    }
    std::string record = Write(DayKey(today));
    for (const Field& field : m_fields) record += Write(field.value);
    m_store.SetString(kBaseKey, record);
}

std::string DailyLog::Get(bool withToday) const {
    Months months = Slots();
    const std::vector<int> base = Read(m_store.GetString(kBaseKey));
    if (withToday && !base.empty()) Append(months, base);

    std::vector<std::string> filled(months.begin(), months.end());
    std::erase(filled, "");
    std::ranges::stable_sort(filled, {}, MonthOf);
    return Strings::Join("|", filled);
}

DailyLog::Months DailyLog::Slots() const {
    Months months;
    for (int slot = 0; slot < DLOG_SLOT; ++slot) months[slot] = m_store.GetString(SlotKey(slot));
    return months;
}

int DailyLog::MonthOf(std::string_view slot) {
    const std::vector<int> head = Read(slot.substr(0, slot.find('.')));
    return head.empty() ? -1 : head[0];
}

int DailyLog::Append(Months& months, const std::vector<int>& base) const {
    const int month = base[0] / kKeysPerMonth;
    auto slot = std::ranges::find(months, month, MonthOf);
    if (slot == months.end()) {
        slot = std::ranges::min_element(months, {}, MonthOf);
        *slot = Write(month);
    }
    *slot += BuildDay(base);
    return static_cast<int>(slot - months.begin());
}

std::string DailyLog::BuildDay(const std::vector<int>& base) const {
    std::string day = "." + Write(base[0] % kKeysPerMonth);
    for (size_t index = 0; index < m_fields.size(); ++index) {
        const auto [value, delta] = m_fields[index];
        const int atStart = index + 1 < base.size() ? base[index + 1] : value;
        day += Write(delta ? value - atStart : atStart);
    }
    return day;
}

std::map<int, std::vector<int>> DailyLog::Decode(std::string_view log) {
    std::map<int, std::vector<int>> days;
    for (const std::string& slot : Strings::Split(log, '|')) {
        const int month = MonthOf(slot);
        if (month < 0) continue;
        const std::vector<std::string> pieces = Strings::Split(slot, '.');
        for (size_t piece = 1; piece < pieces.size(); ++piece) {
            const std::vector<int> numbers = Read(pieces[piece]);
            if (numbers.empty()) continue;
            days[month / 12 * 10000 + (month % 12 + 1) * 100 + numbers[0]].assign(numbers.begin() + 1, numbers.end());
        }
    }
    return days;
}

int DailyLog::DayKey(DateTime date) {
    return (date.Year() * 12 + date.Month() - 1) * kKeysPerMonth + date.Day();
}

std::string DailyLog::Write(int number) {
    number = std::max(number, 0);
    std::string text(1, DLOG_END[number % kRadix]);
    for (number /= kRadix; number > 0; number /= kRadix) text.insert(text.begin(), DLOG_MORE[number % kRadix]);
    return text;
}

std::vector<int> DailyLog::Read(std::string_view text) {
    std::vector<int> numbers;
    size_t number = 0;
    for (const char character : text) {
        if (const size_t digit = DLOG_MORE.find(character); digit != std::string_view::npos) {
            number = number * kRadix + digit;
        } else if (const size_t last = DLOG_END.find(character); last != std::string_view::npos) {
            numbers.push_back(static_cast<int>(std::exchange(number, 0) * kRadix + last));
        }
    }
    return numbers;
}
