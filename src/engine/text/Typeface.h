#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// One glyph of a shaped run. Lengths are in ems.
struct ShapedGlyph {
    uint32_t id = 0;
    /// The index of the first character that the glyph stands for.
    int cluster = 0;
    float advance = 0;
    float offsetX = 0;
    float offsetY = 0;
};

/// A glyph's pixels, top row first: a signed distance field of one byte a pixel, or RGBA with straight alpha.
struct GlyphPicture {
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
    /// From the pen to the top left corner, in pixels, Y up.
    float left = 0;
    float top = 0;
    float pixelsPerEm = 1;
};

/// An installed font file, in its bold weight. Typefaces are shared and stay open until the process ends.
class Typeface {
public:
    /// Distance fields have this many pixels to the em, and reach this many pixels to each side of the edge.
    static constexpr int kFieldEm = 64;
    static constexpr int kFieldSpread = 14;

    /// The private-use character `kFirstGlyphCode + n` stands for glyph n of the Devanagari typeface, which lets a
    /// text be shaped ahead of time.
    static constexpr char32_t kFirstGlyphCode = 0xE000;
    static constexpr char32_t kLastGlyphCode = 0xF8FF;

    /// Null when the family is not installed.
    static Typeface* Named(const std::string& family);
    static Typeface* Emoji();
    static Typeface* Devanagari();
    /// The game's own typeface when it has the character, else the best other one that does.
    static Typeface* Covering(char32_t character);

    Typeface(std::string path, int index);
    ~Typeface();

    bool Has(char32_t character) const { return GlyphOf(character) != 0; }
    uint32_t GlyphOf(char32_t character) const;
    bool IsColour() const;

    /// Shapes `count` characters of `text` from `first` on. The glyphs come in the order left to right.
    std::vector<ShapedGlyph> Shape(std::u32string_view text, int first, int count, bool rightToLeft) const;
    GlyphPicture Rasterise(uint32_t glyph);

private:
    struct Handles;
    std::unique_ptr<Handles> m_handles;
};
