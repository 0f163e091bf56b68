#include "framework/ui/drawing/PolyDrawer.h"

#include <algorithm>
#include <list>
#include <utility>

namespace {

/// Cuts ears off a polygon until one triangle is left, or no ear is.
class EarClipper {
public:
    explicit EarClipper(const std::vector<Vec2>& points) : m_points(points) {}

    std::vector<std::array<int, 3>> Triangulate() {
        std::vector<std::array<int, 3>> triangles;
        if (m_points.size() < 3) return triangles;

        FillLists();
        for (std::size_t left = m_points.size(); left > 3; --left) {
            if (m_ears.empty()) return triangles;
            const int ear = m_ears.front();
            triangles.push_back(TriangleAt(ear));
            RemoveP(ear);
            Retest(m_links[ear].PrevP);
            Retest(m_links[ear].NextP);
        }
        triangles.push_back(TriangleAt(m_first));
        return triangles;
    }

private:
    struct PolyPoint {
        int PrevP, NextP;
    };

    void FillLists() {
        const int count = static_cast<int>(m_points.size());
        for (int point = 0; point < count; ++point)
            m_links.push_back({(point + count - 1) % count, (point + 1) % count});
        for (int point = 0; point < count; ++point) (isReflective(point) ? m_reflex : m_ears).push_back(point);
        m_ears.remove_if([this](int point) { return !isCleanEar(point); });
    }

    std::array<int, 3> TriangleAt(int point) const { return {m_links[point].PrevP, point, m_links[point].NextP}; }

    void RemoveP(int point) {
        const auto [before, after] = m_links[point];
        m_links[before].NextP = after;
        m_links[after].PrevP = before;
        if (m_first == point) m_first = after;
        m_ears.remove(point);
    }

    void Retest(int point) {
        if (isReflective(point)) return;
        if (!isCleanEar(point)) {
            m_ears.remove(point);
        } else if (std::ranges::find(m_ears, point) == m_ears.end()) {
            m_ears.push_front(point);
        }
    }

    bool isReflective(int point) const {
        const Vec2 corner = m_points[point];
        return Cross(m_points[m_links[point].PrevP] - corner, m_points[m_links[point].NextP] - corner) < 0;
    }

    /// Whether no inner corner lies in the ear or on the cut that would take it off. One on the cut would leave the
    /// rest touching itself, and later triangles could then reach outside.
    bool isCleanEar(int ear) const {
        const auto [before, tip, after] = TriangleAt(ear);
        const Vec2 a = m_points[before], b = m_points[tip], c = m_points[after];
        return std::ranges::none_of(m_reflex, [&](int other) {
            const Vec2 point = m_points[other];
            return Cross(b - a, point - a) < 0 && Cross(c - b, point - b) < 0 && Cross(a - c, point - c) <= 0;
        });
    }

    const std::vector<Vec2>& m_points;
    std::vector<PolyPoint> m_links;
    std::list<int> m_ears;
    std::list<int> m_reflex;
    int m_first = 0;
};

}  // namespace

REGISTER_COMPONENT(PolyDrawer, Graphic);

void PolyDrawer::Describe(Schema<PolyDrawer>& schema) {
    schema.Field("RawPoints", &PolyDrawer::RawPoints).Field("Mat", &PolyDrawer::Mat);
}

void PolyDrawer::Awake() {
    if (!RawPoints.empty()) draw(RawPoints);
}

void PolyDrawer::draw(std::vector<Vec2>& points) {
    m_corners = std::exchange(points, {});
    m_TriPointList = EarClipper(m_corners).Triangulate();
    if (Mat) SetMaterial(Mat);
    MarkMeshDirty();
}

void PolyDrawer::Clear() {
    m_corners.clear();
    m_TriPointList.clear();
    MarkMeshDirty();
}

void PolyDrawer::BuildMesh(Mesh& mesh) {
    for (const Vec2 corner : m_corners) mesh.AddVertex({corner * kUnitsPerWorldUnit});
    for (const auto& [before, ear, after] : m_TriPointList) mesh.AddTriangle(before, ear, after);
}
