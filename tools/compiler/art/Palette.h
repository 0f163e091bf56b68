#pragma once

#include <map>
#include <string>
#include <string_view>

namespace content {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

/// Named values for `$name` in art: the game's colours, and whatever a sheet defines over them.
/// Faults are thrown as `std::invalid_argument`.
class Palette {
public:
    /// Adds "name:value name:value". A value may itself use names defined before it.
    void Define(std::string_view pairs);
    /// Replaces each `$name`, `$name-20` (darker) and `$name+20` (lighter) in `text`.
    std::string Apply(std::string_view text) const;
    /// Reads "#rgb", "#rrggbb", "#rrggbbaa" or a `$name`.
    Rgba Color(std::string_view text) const;

private:
    const std::string& Find(const std::string& name) const;

    std::map<std::string, std::string> values;
};

}  // namespace content
