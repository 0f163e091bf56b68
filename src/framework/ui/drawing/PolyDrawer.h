#pragma once

#include <array>
#include <vector>

#include "engine/render/Graphic.h"

/// Fills a simple polygon, cutting it into triangles by ear clipping. Its corners go clockwise, in world units round
/// the node's pivot. Of any other outline it fills what it can.
class PolyDrawer : public Graphic {
public:
    static void Describe(Schema<PolyDrawer>& schema);

    PolyDrawer() { SetRaycastTarget(false); }

    /// Empties `points`.
    void draw(std::vector<Vec2>& points);
    void Clear();

    /// The triangles, in the order found, as indexes of corners.
    const std::vector<std::array<int, 3>>& Triangles() const { return m_TriPointList; }

    /// Drawn when the component wakes, if the screen file gives any.
    std::vector<Vec2> RawPoints;
    MaterialPtr Mat;

private:
    void Awake() override;
    void BuildMesh(Mesh& mesh) override;

    std::vector<Vec2> m_corners;
    std::vector<std::array<int, 3>> m_TriPointList;
};
