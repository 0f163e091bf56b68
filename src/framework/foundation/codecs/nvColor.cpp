#include "framework/foundation/codecs/nvColor.h"

#include "engine/core/Strings.h"

namespace nvColor {

std::optional<Color> TryHex(std::string_view text, uint8_t alpha) {
    std::string digits = Strings::Trim(text);
    if (digits.starts_with('#')) digits.erase(0, 1);
    if (digits.find_first_not_of("0123456789abcdefABCDEF") != digits.npos) return std::nullopt;
    if (digits.size() == 3) digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;

    const auto packed = static_cast<uint32_t>(*Strings::ParseHex(digits));
    return digits.size() == 8 ? HexArgb(packed) : Hex(packed, alpha);
}

Color Hex(std::string_view text, uint8_t alpha) {
    return TryHex(text, alpha).value_or(Color::White());
}
Color Hex(uint32_t rgb, uint8_t alpha) {
    return Color::Hex(rgb, alpha / 255.f);
}
Color HexArgb(uint32_t argb) {
    return Hex(argb, static_cast<uint8_t>(argb >> 24));
}

}  // namespace nvColor
