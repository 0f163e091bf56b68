#pragma once

#include <string>
#include <string_view>

namespace content {

/// Shapes every Devanagari word of `texts`, and the syllables that any other text is likely to need, with the font that
/// the game draws them in. Each line is a sequence, a tab, and its glyphs as private-use characters.
std::string MakeHindiShapingTable(std::string_view texts);
/// What the table depends on besides the texts: the font file and the shaper. Another version of either may give other
/// glyph codes.
std::string HindiShapingTools();

}  // namespace content
