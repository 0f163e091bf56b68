#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"

class nvEncryptDB;

/// A few numbers a day for the last three months, packed small enough to ride along with a server log.
///
/// The base record holds today's key and the values at which the day began. A month is its index followed by its days;
/// a day is ".", the day of the month and an entry a field.
class DailyLog {
public:
    static constexpr int DLOG_SLOT = 3;

    struct Field {
        int value = 0;
        /// Whether a day records the change over it, or the value at its start.
        bool delta = true;
    };

    DailyLog(nvEncryptDB& store, std::vector<Field> fields) : m_store(store), m_fields(std::move(fields)) {}

    /// Closes the base day and begins a new one, if `today` is later.
    void Check(DateTime today);
    /// The months in order, joined by "|". `withToday` counts the running day as closed.
    std::string Get(bool withToday) const;

    /// The entries of each day, by yyyymmdd.
    static std::map<int, std::vector<int>> Decode(std::string_view log);
    static int DayKey(DateTime date);
    /// Base 32, in which a number's last digit comes from an alphabet of its own. Negative numbers become 0.
    static std::string Write(int number);
    /// Skips what is in neither alphabet.
    static std::vector<int> Read(std::string_view text);

private:
    using Months = std::array<std::string, DLOG_SLOT>;

    Months Slots() const;
    /// -1 for an empty slot.
    static int MonthOf(std::string_view slot);
    /// Adds the base day to its month, which may take the place of the oldest, and gives that slot.
    int Append(Months& months, const std::vector<int>& base) const;
    std::string BuildDay(const std::vector<int>& base) const;

    nvEncryptDB& m_store;
    std::vector<Field> m_fields;
};
