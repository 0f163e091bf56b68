#include "engine/render/Shapes.h"

#include <algorithm>

namespace {

constexpr float kFeather = 1.25f;  // The width of a line's fading edge.
constexpr float kLongestMitre = 2;

}  // namespace

REGISTER_COMPONENT(MeshGraphic, Graphic);

void MeshGraphic::SetMesh(Mesh mesh) {
    m_source = std::move(mesh);
    MarkMeshDirty();
}

REGISTER_COMPONENT(LineGraphic, Graphic);

void LineGraphic::Describe(Schema<LineGraphic>& schema) {
    schema.Field("points", &LineGraphic::m_points)
        .Field("width", &LineGraphic::m_widths)
        .Field("startColor", &LineGraphic::m_startColor)
        .Field("endColor", &LineGraphic::m_endColor);
}

void LineGraphic::SetPoints(std::span<const Vec2> points) {
    m_points.assign(points.begin(), points.end());
    MarkMeshDirty();
}

void LineGraphic::SetWidths(float start, float end) {
    m_widths = {start, end};
    MarkMeshDirty();
}

void LineGraphic::SetColors(Color start, Color end) {
    m_startColor = start;
    m_endColor = end;
    MarkMeshDirty();
}

/// Across the line at a point, and longer than 1 at a bend so that the line keeps its width there.
Vec2 LineGraphic::SidewaysAt(std::size_t index) const {
    const Vec2 in = index > 0 ? (m_points[index] - m_points[index - 1]).Normalized() : Vec2{};
    const Vec2 out = index + 1 < m_points.size() ? (m_points[index + 1] - m_points[index]).Normalized() : Vec2{};
    const Vec2 along = (in + out).Normalized();
    return Vec2{-along.y, along.x} / std::max({Dot(along, in), Dot(along, out), 1 / kLongestMitre});
}

void LineGraphic::BuildMesh(Mesh& mesh) {
    if (m_points.size() < 2) return;
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        const float progress = static_cast<float>(i) / (m_points.size() - 1);
        const float solid = std::max(0.f, Lerp(m_widths.x, m_widths.y, progress) - kFeather) / 2;
        const Color color = Lerp(m_startColor, m_endColor, progress);
        const Vec2 sideways = SidewaysAt(i);
        const int first = mesh.AddVertex({m_points[i] - sideways * (solid + kFeather), {}, color.WithAlpha(0)});
        mesh.AddVertex({m_points[i] - sideways * solid, {}, color});
        mesh.AddVertex({m_points[i] + sideways * solid, {}, color});
        mesh.AddVertex({m_points[i] + sideways * (solid + kFeather), {}, color.WithAlpha(0)});
        for (int here = first; i > 0 && here < first + 3; ++here) {
            mesh.AddTriangle(here - 4, here - 3, here + 1);
            mesh.AddTriangle(here - 4, here + 1, here);
        }
    }
}
