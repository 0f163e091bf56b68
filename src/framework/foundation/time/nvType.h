#pragma once

#include <string_view>

/// How often something in a table comes round.
enum class nvDateType {
    None = 0,
    Limited = 1,
    Hourly = 2,
    Daily = 3,
    Weekly = 4,
    Weekend = 5,
    Monthly = 6,
    D7 = 10,
    D30 = 11,
    Season = 12,
    Yearly = 13,
    EveryMonth = 14,
};

namespace nvType {

/// Reads a value's name in any letter case; anything else is `None`.
nvDateType GetDateType(std::string_view word);

}  // namespace nvType
