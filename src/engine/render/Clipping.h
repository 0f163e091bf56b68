#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "engine/core/Math.h"

/// A convex polygon that straight cuts are taken from. `Point` has a `position`, and `Point::Between(a, b, t)` makes
/// the corner where a cut crosses an edge.
template <class Point>
struct ConvexPolygon {
    /// Keeps the side on which `Dot(position, normal) >= offset`.
    void Cut(Vec2 normal, float offset) {
        // A polygon wholly on the kept side stays as it is, and need not be copied.
        if (count + 2 <= kMostCorners &&
            std::all_of(corners.begin(), corners.begin() + count,
                        [&](const Point& corner) { return Dot(corner.position, normal) - offset >= 0; }))
            return;
        // Only the corners in use are copied: a whole polygon of vertices is some hundreds of bytes.
        static_assert(std::is_trivially_copyable_v<Point>);
        alignas(Point) std::byte storage[sizeof(Point) * kMostCorners];
        const int wholeCount = count;
        std::memcpy(storage, corners.data(), sizeof(Point) * static_cast<std::size_t>(wholeCount));
        const Point* whole = reinterpret_cast<const Point*>(storage);
        count = 0;
        for (int i = 0; i < wholeCount && count + 2 <= kMostCorners; ++i) {
            const Point& from = whole[i];
            const Point& to = whole[(i + 1) % wholeCount];
            const float here = Dot(from.position, normal) - offset;
            const float there = Dot(to.position, normal) - offset;
            if (here >= 0) corners[count++] = from;
            if ((here >= 0) != (there >= 0)) corners[count++] = Point::Between(from, to, here / (here - there));
        }
    }

    void CutTo(const Rect& rect) {
        Cut({1, 0}, rect.x);
        Cut({0, 1}, rect.y);
        Cut({-1, 0}, -rect.Max().x);
        Cut({0, -1}, -rect.Max().y);
    }

    static constexpr int kMostCorners = 10;
    std::array<Point, kMostCorners> corners;
    int count = 0;
};

/// The part that two rects share; its width or height is 0 when there is none.
constexpr Rect Intersection(const Rect& a, const Rect& b) {
    const Vec2 min{std::max(a.x, b.x), std::max(a.y, b.y)};
    return Rect::FromCorners(
        min, {std::max(min.x, std::min(a.Max().x, b.Max().x)), std::max(min.y, std::min(a.Max().y, b.Max().y))});
}

constexpr bool Encloses(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.Max().x <= outer.Max().x && inner.Max().y <= outer.Max().y;
}
