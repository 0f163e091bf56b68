#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Dotted version texts.
class nvVersion {
public:
    /// Two to four numbers, none negative.
    static bool IsValid(std::string_view version);
    /// The parts without their leading zeros, and without the zero parts at the end.
    static std::vector<std::string> versionToArray(std::string_view version);
    /// Negative when `a` is the lower, 0 when they are equal.
    static int Compare(std::string_view a, std::string_view b);
    /// Whether the list, parted by ",", "/" or "|", has the version or a range "low~high" around it. A range includes
    /// its ends and may leave one out.
    static bool IsMatch(std::string_view appVersion, std::string_view list);
};
