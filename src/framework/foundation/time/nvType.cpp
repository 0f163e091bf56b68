#include "framework/foundation/time/nvType.h"

#include "engine/core/OrderedMap.h"
#include "engine/core/Strings.h"

nvDateType nvType::GetDateType(std::string_view word) {
    using enum nvDateType;
    static const OrderedMap<std::string, nvDateType> types = {
        {"limited", Limited},       {"hourly", Hourly}, {"daily", Daily}, {"weekly", Weekly}, {"weekend", Weekend},
        {"monthly", Monthly},       {"d7", D7},         {"d30", D30},     {"season", Season}, {"yearly", Yearly},
        {"everymonth", EveryMonth},
    };
    return types.Get(Strings::ToLower(Strings::Trim(word)), None);
}
