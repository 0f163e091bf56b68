#include "framework/online/nvVersion.h"

#include <algorithm>

#include "engine/core/Strings.h"

bool nvVersion::IsValid(std::string_view version) {
    const auto parts = Strings::Split(version, '.');
    return parts.size() >= 2 && parts.size() <= 4 &&
           std::ranges::all_of(parts, [](const auto& part) { return Strings::ParseInt(part).value_or(-1) >= 0; });
}

std::vector<std::string> nvVersion::versionToArray(std::string_view version) {
    auto parts = Strings::Split(version, '.');
    for (std::string& part : parts) part = Strings::TrimStart(part, "0");
    while (!parts.empty() && parts.back().empty()) parts.pop_back();
    return parts;
}

int nvVersion::Compare(std::string_view a, std::string_view b) {
    const auto left = versionToArray(a), right = versionToArray(b);
    for (size_t i = 0; i < std::min(left.size(), right.size()); ++i) {
        if (left[i].size() != right[i].size()) return left[i].size() < right[i].size() ? -1 : 1;
        if (const int order = left[i].compare(right[i])) return order;
    }
    return static_cast<int>(left.size()) - static_cast<int>(right.size());
}

bool nvVersion::IsMatch(std::string_view appVersion, std::string_view list) {
    if (appVersion.empty()) return false;
    return std::ranges::any_of(Strings::SplitAny(list, ",/|", Strings::Empties::Drop), [&](const std::string& entry) {
        if (Strings::Trim(entry) == appVersion) return true;
        const auto ends = Strings::Split(entry, '~');
        if (ends.size() != 2) return false;
        const std::string low = Strings::Trim(ends[0]), high = Strings::Trim(ends[1]);
        const bool hasLow = IsValid(low), hasHigh = IsValid(high);
        return (hasLow || hasHigh) && (!hasLow || Compare(appVersion, low) >= 0) &&
               (!hasHigh || Compare(appVersion, high) <= 0);
    });
}
