#pragma once

#include <optional>
#include <string_view>
#include <vector>

/// The small grammar that curves and rig files share: words apart by blanks, and fields apart by colons.
namespace KeyText {

std::vector<std::string_view> Words(std::string_view text);
std::vector<std::string_view> Fields(std::string_view word);
/// The whole text as one finite number.
std::optional<float> Number(std::string_view text);

}  // namespace KeyText
