#pragma once

#include <span>
#include <vector>

#include "engine/render/Graphic.h"

/// Draws a mesh that code hands it.
class MeshGraphic : public Graphic {
public:
    MeshGraphic() { SetRaycastTarget(false); }

    void SetMesh(Mesh mesh);

protected:
    void BuildMesh(Mesh& mesh) override { mesh = m_source; }

private:
    Mesh m_source;
};

/// Draws a smooth-edged line through points in its node's own space. Its width and colour blend from start to end.
class LineGraphic : public Graphic {
public:
    static void Describe(Schema<LineGraphic>& schema);

    LineGraphic() { SetRaycastTarget(false); }

    std::span<const Vec2> Points() const { return m_points; }
    void SetPoints(std::span<const Vec2> points);
    void SetWidths(float start, float end);
    void SetColors(Color start, Color end);

protected:
    void BuildMesh(Mesh& mesh) override;

private:
    Vec2 SidewaysAt(std::size_t index) const;

    std::vector<Vec2> m_points;
    Vec2 m_widths{4, 4};
    Color m_startColor;
    Color m_endColor;
};
