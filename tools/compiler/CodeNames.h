#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Build.h"

namespace content {

/// A name of content written out in the code, as the first argument of a lookup: `Main::OpenUI("Shop")`.
struct CodeName {
    Kind kind;
    std::string name;
    int line = 0;
};

/// A line of content/unbuilt.txt: a name that the code uses for a feature that is not built yet.
struct Unbuilt {
    Kind kind;
    std::string name, feature;
    int line = 0;
};

std::string_view KindName(Kind kind);
/// The names of content that a source file passes to the lookups that take one.
std::vector<CodeName> FindCodeNames(std::string_view code);
/// Lines of "KIND NAME FEATURE...", such as "screen FreePass the passes"; `#` starts a comment.
std::vector<Unbuilt> ReadUnbuilt(std::string_view text);

}  // namespace content
