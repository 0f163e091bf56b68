#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

/// Colours as tables write them. Unlike in screen files, alpha comes first.
namespace nvColor {

/// Reads "RGB", "RRGGBB" or "AARRGGBB", with or without "#".
std::optional<Color> TryHex(std::string_view text, uint8_t alpha = 255);
/// Opaque white for a text that is no colour.
Color Hex(std::string_view text, uint8_t alpha = 255);
Color Hex(uint32_t rgb, uint8_t alpha = 255);
Color HexArgb(uint32_t argb);

}  // namespace nvColor
