#include "engine/ui/ImageMesh.h"

#include <algorithm>
#include <array>

namespace {

constexpr float kMostTiles = 16384;

/// Where the four cuts of a sliced sprite fall along one axis.
struct Slices {
    Slices(float from, float length, float nativeLength, float before, float after, float scale) {
        const float native = std::max(nativeLength, 1e-3f);
        at = {from, from + before * scale, from + length - after * scale, from + length};
        within = {0, before / native, 1 - after / native, 1};
    }

    std::array<float, 4> at;
    std::array<float, 4> within;
};

}  // namespace

void ImageMesh::AddSliced(Mesh& mesh, const Sprite& sprite, const Rect& rect, float borderScale, bool fillCenter) {
    // Corners shrink alike on both axes, so that a round end stays round on a small pill.
    const Insets& border = sprite.border;
    float scale = borderScale;
    if (border.left + border.right > 0) scale = std::min(scale, rect.width / (border.left + border.right));
    if (border.bottom + border.top > 0) scale = std::min(scale, rect.height / (border.bottom + border.top));

    const Slices x(rect.x, rect.width, sprite.size.x, border.left, border.right, scale);
    const Slices y(rect.y, rect.height, sprite.size.y, border.bottom, border.top, scale);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (x.at[column] >= x.at[column + 1] || y.at[row] >= y.at[row + 1]) continue;
            if (row == 1 && column == 1 && !fillCenter) continue;
            mesh.AddRect({x.at[column], y.at[row]}, {x.at[column + 1], y.at[row + 1]},
                         sprite.Uv({x.within[column], y.within[row]}),
                         sprite.Uv({x.within[column + 1], y.within[row + 1]}));
        }
    }
}

void ImageMesh::AddRepeated(Mesh& mesh, const Sprite& sprite, const Rect& rect, const Rect& window) {
    if (!(window.width > 0 && window.height > 0 && (window.width + 1) * (window.height + 1) <= kMostTiles)) return;

    const Rect shown{window.x - std::floor(window.x), window.y - std::floor(window.y), window.width, window.height};
    const Vec2 tileSize{rect.width / shown.width, rect.height / shown.height};
    const auto place = [&](Vec2 point) { return rect.Min() + (point - shown.Min()) * tileSize; };
    for (Vec2 tile; tile.y < shown.Max().y; tile = {0, tile.y + 1}) {
        for (; tile.x < shown.Max().x; ++tile.x) {
            const Vec2 min{std::max(tile.x, shown.x), std::max(tile.y, shown.y)};
            const Vec2 max{std::min(tile.x + 1, shown.Max().x), std::min(tile.y + 1, shown.Max().y)};
            mesh.AddRect(place(min), place(max), sprite.Uv(min - tile), sprite.Uv(max - tile));
        }
    }
}

void ImageMesh::AddSector(Mesh& mesh, const Sprite& sprite, const Rect& rect, FillOrigin origin, bool clockwise,
                          float amount) {
    const auto addAt = [&](Vec2 unit) { return mesh.AddVertex({rect.Min() + unit * rect.Size(), sprite.Uv(unit)}); };
    const Vec2 start = Vec2{-1, 0}.Rotated(90.f * static_cast<int>(origin));
    const auto addOnRim = [&](float degrees) {
        const Vec2 hand = start.Rotated(clockwise ? -degrees : degrees);
        return addAt(Vec2{0.5f, 0.5f} + hand * (0.5f / std::max(std::abs(hand.x), std::abs(hand.y))));
    };

    const int centre = addAt({0.5f, 0.5f});
    const float sweep = amount * 360;
    int last = addOnRim(0);
    for (int corner = 45; corner - 90 < sweep; corner += 90) {
        const int next = addOnRim(std::min<float>(corner, sweep));
        mesh.AddTriangle(centre, last, next);
        last = next;
    }
}

void ImageMesh::Crop(Mesh& mesh, const Rect& kept) {
    for (int first = 0; first + 4 <= mesh.VertexCount(); first += 4) {
        const std::span<Vertex> quad = mesh.Vertices().subspan(first, 4);
        const Vertex min = quad[0], max = quad[2];
        for (Vertex& vertex : quad) {
            for (const int axis : {0, 1}) {
                vertex.position[axis] = Clamp(vertex.position[axis], kept.Min()[axis], kept.Max()[axis]);
                vertex.uv[axis] = Lerp(min.uv[axis], max.uv[axis],
                                       InverseLerp(min.position[axis], max.position[axis], vertex.position[axis]));
            }
        }
    }
}
