#include "engine/text/TextPainter.h"

#include <algorithm>

#include "engine/render/Mesh.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Typeface.h"

namespace {

// In ems.
constexpr float kFieldReach = float(Typeface::kFieldSpread) / Typeface::kFieldEm;
constexpr float kWidestOutline = kFieldReach - 0.025f;
constexpr float kBoldGrowth = 0.015f;
constexpr float kItalicSlant = 0.2f;
constexpr float kRuleThickness = 0.07f;
constexpr float kUnderlineHeight = -0.16f;
constexpr float kStrikeHeight = 0.28f;

/// One coat of paint over the whole text.
struct Coat {
    /// Unset for the letters themselves.
    std::optional<Color> color;
    float growth = 0;
    Vec2 offset;
};

class Painter {
public:
    Painter(Mesh& mesh, const TextLayout& layout, const TextStyle& style, int count)
        : m_mesh(mesh), m_layout(layout), m_style(style), m_count(count) {}

    void Paint(const Coat& coat) {
        const ShapedText& text = m_layout.Text();
        for (int i = 0; i < m_count; ++i) {
            const TextLayout::Character& place = m_layout.Characters()[i];
            m_span = &text.Span(i);
            m_size = m_span->size * m_layout.Scale();
            m_pen = Vec2{place.left, m_layout.Lines()[place.line].baseline} + coat.offset;
            if (m_size <= 0) continue;
            for (int n = 0; n < text[i].glyphCount; ++n) PaintGlyph(text.GlyphAt(text[i].firstGlyph + n), coat);
            if (coat.color) continue;
            if (m_span->sprite) PaintSprite(place.width);
            if (m_span->underline) PaintRule(place.width, kUnderlineHeight);
            if (m_span->strike) PaintRule(place.width, kStrikeHeight);
        }
    }

private:
    Color Faded(Color color) const { return color.WithAlpha(color.a * m_span->alpha); }
    Color LetterColor() const { return Faded(m_span->color.value_or(m_style.color)); }

    void PaintGlyph(const ShapedText::Glyph& glyph, const Coat& coat) {
        const bool inColour = glyph.typeface->IsColour();
        if (inColour && coat.color) return;
        const GlyphAtlas::Entry& entry = m_atlas.Find(*glyph.typeface, glyph.id);
        if (!entry.texture) return;

        const float growth = std::min(coat.growth / m_size + (m_span->bold ? kBoldGrowth : 0), kWidestOutline);
        const Vec2 pen = m_pen + glyph.offset * m_layout.Scale();
        const bool graded = !coat.color && !inColour && m_style.gradientTop != m_style.gradientBottom;
        Color color = inColour ? Faded(Color::White()) : coat.color ? Faded(*coat.color) : LetterColor();
        if (!coat.color && !inColour && !graded) color = color * m_style.gradientTop;

        const auto corner = [&](float x, float y) {
            const Vec2 share{(x - entry.bounds.x) / entry.bounds.width, (y - entry.bounds.y) / entry.bounds.height};
            const Color shade = Lerp(m_style.gradientBottom, m_style.gradientTop, y / TextLayout::kCapHeight);
            return Vertex{pen + Vec2{x + (m_span->italic ? y * kItalicSlant : 0), y} * m_size,
                          entry.uvBottomLeft + (entry.uvTopRight - entry.uvBottomLeft) * share,
                          graded ? color * shade : color, 0.5f - growth / (2 * kFieldReach)};
        };
        // The field's margin is there for outlines. What this coat does not need of it would only cost pixels.
        const float spare = inColour ? 0 : std::max(0.0f, kFieldReach - growth - kEdgeRoom / m_size);
        const Vec2 low = entry.bounds.Min() + Vec2{spare, spare};
        const Vec2 high = entry.bounds.Max() - Vec2{spare, spare};
        const auto band = [&](float bottom, float top) {
            bottom = std::max(bottom, low.y);
            top = std::min(top, high.y);
            if (bottom >= top) return;
            m_mesh.AddQuad(corner(low.x, bottom), corner(high.x, bottom), corner(high.x, top), corner(low.x, top));
        };
        m_mesh.Use(entry.texture);
        if (!graded) return band(low.y, high.y);
        band(low.y, 0);
        band(0, TextLayout::kCapHeight);
        band(TextLayout::kCapHeight, high.y);
    }

    void PaintSprite(float width) {
        const float height = m_size * ShapedText::kSpriteHeight;
        const Vec2 corner = m_pen + Vec2{0, (m_size * TextLayout::kCapHeight - height) / 2};
        m_mesh.AddSprite(*m_span->sprite, corner, corner + Vec2{width, height}, Faded(Color::White()));
    }

    void PaintRule(float width, float height) {
        const Vec2 corner = m_pen + Vec2{0, height * m_size};
        m_mesh.Use(nullptr);
        m_mesh.AddRect(corner, corner + Vec2{width, kRuleThickness * m_size}, {}, {}, LetterColor());
    }

    /// Design units kept around a shape for its smoothed edge.
    static constexpr float kEdgeRoom = 1.5f;

    Mesh& m_mesh;
    const TextLayout& m_layout;
    const TextStyle& m_style;
    int m_count;
    GlyphAtlas& m_atlas = Stage::System<GlyphAtlas>();

    const TextSpan* m_span = nullptr;
    float m_size = 0;
    Vec2 m_pen;
};

}  // namespace

void PaintText(Mesh& mesh, const TextLayout& layout, const TextStyle& style, int visibleCharacters) {
    Painter painter(mesh, layout, style, std::min(visibleCharacters, layout.Text().Length()));
    const float outline = style.outlineWidth * layout.Scale();
    if (style.shadowColor.a > 0) painter.Paint({style.shadowColor, outline, style.shadowOffset * layout.Scale()});
    if (outline > 0) painter.Paint({style.outlineColor, outline, {}});
    painter.Paint({});
}
