#pragma once

#include <vector>

#include "engine/core/Math.h"

struct GlyphPicture;

/// Closed contours as straight segments, in pixels with Y up.
class Contours {
public:
    void MoveTo(Vec2 point) { m_pen = point; }
    void LineTo(Vec2 point);
    void CurveTo(Vec2 control, Vec2 end);
    void CurveTo(Vec2 firstControl, Vec2 secondControl, Vec2 end);

    /// Each pixel's exact distance to the nearest segment: 128 on it, 255 at `spread` inside and 0 at `spread` outside.
    /// Distances taken from a filled bitmap would ripple once the text is drawn large.
    GlyphPicture DistanceField(int spread) const;

private:
    struct Segment {
        Vec2 from, to;
    };

    std::vector<Segment> m_segments;
    Vec2 m_pen;
};
