#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Math.h"

class FontAsset;
template <class T>
class Schema;

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

/// How a text is set and painted. Lengths are in design units at `size`, and shrink with the text.
struct TextStyle {
    /// Null is the base font.
    std::shared_ptr<FontAsset> font;
    float size = 26;
    /// Whether a text that is too large for its box shrinks, down to `minSize`.
    bool autoSize = true;
    float minSize = 9;
    bool wrap = true;
    /// Off shows tags as they are written.
    bool richText = true;
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    /// Multiplies the font's line height.
    float lineSpacing = 1;
    float letterSpacing = 0;

    Color color = Color::Hex(0x5b3a29);
    /// From the top of the capitals to the baseline; they multiply the colour.
    Color gradientTop;
    Color gradientBottom;
    Color outlineColor = Color::Hex(0x5b3a29);
    /// At most a fifth of the size shows.
    float outlineWidth = 0;
    Color shadowColor{0, 0, 0, 0};
    Vec2 shadowOffset{0, -2};

    /// The style of that name in content/config/text-styles.xml, or null.
    static const TextStyle* Named(std::string_view name);
    static void Describe(Schema<TextStyle>& schema);
};
