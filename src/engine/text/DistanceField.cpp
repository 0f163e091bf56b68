#include "engine/text/DistanceField.h"

#include <algorithm>
#include <utility>

#include "engine/text/Typeface.h"

namespace {

/// How far a segment may stray from its curve, in pixels.
constexpr float kTolerance = 0.02f;

/// Pixel (x, y) is centred on the point (x, y).
class Grid {
public:
    Grid(int width, int height, float reach)
        : m_width(width),
          m_height(height),
          m_reach(reach),
          m_squares(width * height, reach * reach),
          m_crossings(width * height) {}

    void Add(Vec2 from, Vec2 to) {
        Approach(from, to);
        const int last = int(std::ceil(std::max(from.y, to.y)));
        for (int y = int(std::ceil(std::min(from.y, to.y))); y < last; ++y) {
            const float x = from.x + (to.x - from.x) * (float(y) - from.y) / (to.y - from.y);
            m_crossings[y * m_width + int(std::ceil(x))] += to.y > from.y ? 1 : -1;
        }
    }

    std::vector<uint8_t> Pixels() const {
        std::vector<uint8_t> pixels(m_squares.size());
        int winding = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            winding += m_crossings[i];
            const float distance = std::sqrt(m_squares[i]) / m_reach;
            pixels[i] = uint8_t(128 + 127.5f * (winding != 0 ? distance : -distance));
        }
        return pixels;
    }

private:
    void Approach(Vec2 from, Vec2 to) {
        const int left = std::max(0, int(std::min(from.x, to.x) - m_reach));
        const int right = std::min(m_width - 1, int(std::max(from.x, to.x) + m_reach));
        const int top = std::max(0, int(std::min(from.y, to.y) - m_reach));
        const int bottom = std::min(m_height - 1, int(std::max(from.y, to.y) + m_reach));
        const Vec2 along = to - from;
        const Vec2 perLength = along / Dot(along, along);
        for (int y = top; y <= bottom; ++y) {
            float* row = &m_squares[y * m_width];
            for (int x = left; x <= right; ++x) {
                const Vec2 point = Vec2{float(x), float(y)} - from;
                const Vec2 gap = point - along * Clamp01(Dot(point, perLength));
                row[x] = std::min(row[x], Dot(gap, gap));
            }
        }
    }

    int m_width, m_height;
    float m_reach;
    std::vector<float> m_squares;
    /// How the winding number changes on reaching each pixel from the left.
    std::vector<int> m_crossings;
};

}  // namespace

void Contours::LineTo(Vec2 point) {
    if (point != m_pen) m_segments.push_back({std::exchange(m_pen, point), point});
}

void Contours::CurveTo(Vec2 control, Vec2 end) {
    CurveTo(Lerp(m_pen, control, 2.f / 3), Lerp(end, control, 2.f / 3), end);
}

void Contours::CurveTo(Vec2 firstControl, Vec2 secondControl, Vec2 end) {
    const Vec2 start = m_pen;
    const float bend = std::max((start - firstControl * 2 + secondControl).Length(),
                                (firstControl - secondControl * 2 + end).Length());
    const int steps = int(std::sqrt(0.75f * bend / kTolerance)) + 1;
    for (int step = 1; step < steps; ++step) {
        const float t = float(step) / float(steps), u = 1 - t;
        LineTo(start * (u * u * u) + firstControl * (3 * u * u * t) + secondControl * (3 * u * t * t) +
               end * (t * t * t));
    }
    LineTo(end);
}

GlyphPicture Contours::DistanceField(int spread) const {
    if (m_segments.empty()) return {};
    Vec2 low = m_segments.front().from, high = low;
    for (const Segment& segment : m_segments) {
        low = {std::min(low.x, segment.to.x), std::min(low.y, segment.to.y)};
        high = {std::max(high.x, segment.to.x), std::max(high.y, segment.to.y)};
    }
    GlyphPicture picture;
    picture.left = std::floor(low.x) - float(spread);
    picture.top = std::ceil(high.y) + float(spread);
    picture.width = int(std::ceil(high.x) - picture.left) + spread;
    picture.height = int(picture.top - std::floor(low.y)) + spread;

    Grid grid(picture.width, picture.height, float(spread));
    const auto inGrid = [&](Vec2 point) { return Vec2{point.x - picture.left - 0.5f, picture.top - point.y - 0.5f}; };
    for (const Segment& segment : m_segments) grid.Add(inGrid(segment.from), inGrid(segment.to));
    picture.pixels = grid.Pixels();
    return picture;
}
