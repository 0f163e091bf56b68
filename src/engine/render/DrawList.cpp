#include "engine/render/DrawList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <utility>

#include "engine/render/Clipping.h"
#include "engine/render/Shaders.h"

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Beyond this, plain filtering skips texels and thin lines break up: below half its size a picture takes its smaller
// copies.
constexpr float kMostTexelsAPixel = 2.0f;
// The most, as a share of the view, that a batch read with smaller copies holds of what is drawn near its size.
constexpr float kMostNearInShrunk = 0.125f;
// The most, as a share of the view, that a batch of what is drawn near its size may hold for a small one to join it.
constexpr float kMostNearTurnedShrunk = 0.02f;
// Neighbours that share an edge, give or take rounding, do not overlap.
constexpr Vec2 kTouching{0.005f, 0.005f};
// An opaque one at least this share of the view, such as a window's face, blends in no batch that blends; nor does
// one that blends join a batch of opaque ones so large: blending that much costs a software renderer more than a draw
// call of its own.
constexpr float kLeastOpaqueApart = 0.1f;

struct Extent {
    void Include(Vec2 point) {
        min = {std::min(min.x, point.x), std::min(min.y, point.y)};
        max = {std::max(max.x, point.x), std::max(max.y, point.y)};
    }
    Rect Box() const { return Rect::FromCorners(min, max); }

    Vec2 min{kInfinity, kInfinity};
    Vec2 max{-kInfinity, -kInfinity};
};

std::array<std::uint8_t, 4> Premultiplied(Color32 own, Color tint, bool additive) {
    const float alpha = Clamp01(tint.a) * own.a / 255;
    const auto channel = [&](std::uint8_t value, float factor) {
        return static_cast<std::uint8_t>(value * Clamp01(factor) * alpha + 0.5f);
    };
    return {channel(own.r, tint.r), channel(own.g, tint.g), channel(own.b, tint.b), channel(additive ? 0 : 255, 1)};
}

std::uint16_t Normalised16(float value) {
    return static_cast<std::uint16_t>(Clamp01(value) * 65535);
}

/// From the view to the graphic's own square, (0, 0) at its bottom left and (1, 1) at its top right.
Affine ToUnit(const DrawList::Placement& placement) {
    const Rect& bounds = placement.localBounds;
    return (placement.transform * Affine{{bounds.width, 0}, {0, bounds.height}, bounds.Min()}).Inverse();
}

void DescribeGraphic(DrawList::Batch& batch, std::span<const Vertex> vertices, const DrawList::Placement& placement) {
    const Rect& bounds = placement.localBounds;
    batch.aspect = bounds.height > 0 ? bounds.width / bounds.height : 1;
    Extent uv;
    for (const Vertex& vertex : vertices) uv.Include(vertex.uv);
    batch.uvBounds = uv.Box();
}

/// Graphics whose materials have the same shader and values draw alike, even when each has a copy of its own.
bool SameMaterial(const Material* a, const Material* b) {
    if (a == b) return true;
    if (!a || !b || a->GetShader() != b->GetShader()) return false;
    return std::ranges::equal(a->Properties(), b->Properties(),
                              [](const auto& x, const auto& y) { return x.name == y.name && x.value == y.value; });
}

/// Moves a picture that lays one texel of its page on each pixel, but between pixels, by less than half a pixel on each
/// axis, onto whole pixels: so placed it shows each texel as it is, where between pixels it mixes each with its
/// neighbours and is blurred, and it can be read from the nearest texel, which a software renderer does far faster.
/// Each of a picture's triangles must lay its texels so, and at the same place between pixels, and the picture moves
/// whole. Pictures whose edges meet between the same two pixels move alike, so that none opens a gap to another.
/// Tells whether it moved.
bool SnapToTexels(std::span<DrawList::DeviceVertex> vertices, std::span<const std::uint32_t> triangles,
                  std::uint32_t shift, const Texture& texture, Vec2 origin, float pixelsPerUnit) {
    if (vertices.empty() || triangles.size() < 3 || !(pixelsPerUnit > 0)) return false;
    const Vec2 texels{static_cast<float>(texture.TexelWidth()), static_cast<float>(texture.TexelHeight())};
    // As DrawList::TexelsOnPixels allows.
    constexpr float kStray = 1.f / 256;
    const auto pixelOf = [&](std::uint32_t index) {
        return (vertices[index - shift].position - origin) * pixelsPerUnit;
    };
    const auto texelOf = [&](std::uint32_t index) { return vertices[index - shift].uv * texels; };
    Vec2 sign{0, 0}, offset{0, 0};
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const std::array<std::uint32_t, 3> corner{triangles[i], triangles[i + 1], triangles[i + 2]};
        const std::array<Vec2, 3> pixel{pixelOf(corner[0]), pixelOf(corner[1]), pixelOf(corner[2])};
        const std::array<Vec2, 3> texel{texelOf(corner[0]), texelOf(corner[1]), texelOf(corner[2])};
        Vec2 own{1, 1};
        for (int axis = 0; axis < 2; ++axis) {
            const auto along = [&](int at) { return axis == 0 ? pixel[at].x - pixel[0].x : pixel[at].y - pixel[0].y; };
            const auto across = [&](int at) { return axis == 0 ? texel[at].x - texel[0].x : texel[at].y - texel[0].y; };
            const int longer = std::abs(along(1)) >= std::abs(along(2)) ? 1 : 2;
            if (along(longer) * across(longer) < 0) (axis == 0 ? own.x : own.y) = -1;
        }
        if (i == 0) sign = own, offset = texel[0] - pixel[0] * sign;
        if (own != sign) return false;
        const Vec2 ownOffset = texel[0] - pixel[0] * sign;
        for (int at = 1; at < 3; ++at) {
            const Vec2 stray = texel[at] - pixel[at] * sign - ownOffset;
            if (std::abs(stray.x) > kStray || std::abs(stray.y) > kStray) return false;
        }
        // Triangles whose texels lie a whole number of them apart, as tiles do, are laid alike.
        const Vec2 apart = ownOffset - offset;
        if (std::abs(apart.x - std::round(apart.x)) > kStray || std::abs(apart.y - std::round(apart.y)) > kStray)
            return false;
    }
    // Those just short of half a pixel go the same way as those at half, which rounding leaves a hair either side.
    const auto between = [](float at) { return at - std::floor(at + 0.5f + 1.f / 64); };
    const Vec2 move = Vec2{between(offset.x) * sign.x, between(offset.y) * sign.y} * (1 / pixelsPerUnit);
    if (move == Vec2{0, 0}) return false;
    for (DrawList::DeviceVertex& vertex : vertices) vertex.position = vertex.position + move;
    return true;
}

}  // namespace

DrawList::DeviceVertex DrawList::DeviceVertex::Between(const DeviceVertex& from, const DeviceVertex& to, float t) {
    DeviceVertex between{
        Lerp(from.position, to.position, t), Lerp(from.uv, to.uv, t), {}, from.edge, Lerp(from.unit, to.unit, t)};
    for (int i = 0; i < 4; ++i) {
        between.color[i] = static_cast<std::uint8_t>(Lerp<float>(from.color[i], to.color[i], t) + 0.5f);
    }
    return between;
}

void DrawList::Begin(const Rect& view, float pixelsPerUnit) {
    m_pixelsPerUnit = pixelsPerUnit;
    m_view = view;
    m_backdrop = nullptr;
    m_copyBack = nullptr;
    m_copyBackAreas.clear();
    m_cellsPerUnit = {kColumns / view.width, kRows / view.height};
    m_vertices.clear();
    m_unsorted.clear();
    m_pieces.clear();
    m_batches.clear();
    m_drawOrder.clear();
    m_ranks.clear();
    for (auto& row : m_cells) {
        for (std::vector<Footprint>& cell : row) cell.clear();
    }
}

void DrawList::Add(const Mesh& mesh, const Placement& placement) {
    Add(mesh, placement, std::span<const Rect>(&placement.clip, 1));
}

void DrawList::Add(const Mesh& mesh, const Placement& placement, std::span<const Rect> clips) {
    if (clips.empty()) return;
    // One drawn a graphic at a time takes a call of its own in each area all the same.
    if (clips.size() > 1 && placement.material && Shaders::IsPerGraphic(*placement.material)) {
        for (const Rect& clip : clips) {
            Placement one = placement;
            one.clip = clip;
            Add(mesh, one);
        }
        return;
    }
    for (std::size_t run = 0; run < mesh.Runs().size(); ++run) AddRun(mesh, run, placement, clips);
}

void DrawList::AddEach(const Mesh& mesh, const Placement& placement, std::span<const Rect> clips) {
    if (clips.empty()) return;
    if (clips.size() == 1) return Add(mesh, placement, clips);
    // Placed once, each run is then cut to each clip in turn, as adding it clip by clip would: the same batches in the
    // same order, without placing the same vertices again for each clip.
    m_placedRuns.clear();
    for (std::size_t run = 0; run < mesh.Runs().size(); ++run) {
        PlacedRun placed;
        if (PlaceRun(mesh, run, placement, placed)) m_placedRuns.push_back(placed);
    }
    for (const Rect& clip : clips) {
        for (const PlacedRun& placed : m_placedRuns) {
            if (placed.bounds.Overlaps(clip)) ClipRun(placed, std::span<const Rect>(&clip, 1));
        }
    }
}

void DrawList::AddRun(const Mesh& mesh, std::size_t runIndex, const Placement& placement, std::span<const Rect> clips) {
    PlacedRun placed;
    if (!PlaceRun(mesh, runIndex, placement, placed)) return;
    if (std::ranges::none_of(clips, [&](const Rect& clip) { return placed.bounds.Overlaps(clip); })) {
        m_vertices.resize(placed.shift + mesh.Runs()[runIndex].firstVertex);
        return;
    }
    ClipRun(placed, clips);
}

bool DrawList::PlaceRun(const Mesh& mesh, std::size_t runIndex, const Placement& placement, PlacedRun& placed) {
    const Mesh::Run& run = mesh.Runs()[runIndex];
    const Mesh::Run* next = runIndex + 1 < mesh.Runs().size() ? &run + 1 : nullptr;
    const auto vertices = mesh.Vertices().first(next ? next->firstVertex : mesh.VertexCount()).subspan(run.firstVertex);
    const auto indices = mesh.Indices().first(next ? next->firstIndex : mesh.Indices().size()).subspan(run.firstIndex);
    if (indices.empty()) return false;

    const Shader shader = placement.material ? placement.material->GetShader() : Shader::Default;
    const auto base = static_cast<std::uint32_t>(m_vertices.size());
    Rect bounds =
        AddVertices(vertices, placement, run.additive || shader == Shader::Additive, Shaders::IsPlaced(shader));
    // A packaged picture drawn at its size goes onto whole pixels; one drawn a graphic at a time is read around them.
    if (run.texture && run.texture->HasSmallerCopies() &&
        !(placement.material && Shaders::IsPerGraphic(*placement.material))) {
        const std::span placed = std::span(m_vertices).subspan(base);
        if (SnapToTexels(placed, indices, run.firstVertex, *run.texture, m_view.Min(), m_pixelsPerUnit)) {
            Extent extent;
            for (const DeviceVertex& vertex : placed) extent.Include(vertex.position);
            bounds = extent.Box();
        }
    }
    if (!bounds.Overlaps(m_view)) {
        m_vertices.resize(base);
        return false;
    }
    const std::uint32_t shift = base - run.firstVertex;

    const bool plainShader = shader == Shader::Default || shader == Shader::Additive;
    Batch wanted{run.texture.get(), plainShader ? nullptr : placement.material, placement.stencil};
    // The other shaders keep the picture's alpha, except those that read around each pixel.
    const bool keepsAlpha = plainShader || !Shaders::IsPerGraphic(*placement.material);
    wanted.opaque = placement.opaque && !run.additive && keepsAlpha && shader != Shader::Additive;
    // A rig's parts share a run, and each may be drawn at a scale of its own.
    if (run.texture && run.texture->HasSmallerCopies()) {
        const Scales scales(*run.texture);
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const DeviceVertex& from = m_vertices[indices[i] + shift];
            const DeviceVertex& to = m_vertices[indices[i + 2] + shift];
            if (!wanted.shrunk) wanted.shrunk = IsShrunk(scales, from, to);
            wanted.mostPixelsATexelSquared =
                std::max(wanted.mostPixelsATexelSquared, PixelsATexelSquared(scales, from, to));
        }
    }
    const bool alone = placement.material && Shaders::IsPerGraphic(*placement.material);
    if (alone) DescribeGraphic(wanted, vertices, placement);
    placed = {.indices = indices, .shift = shift, .bounds = bounds, .wanted = wanted, .alone = alone};
    return true;
}

void DrawList::ClipRun(const PlacedRun& placed, std::span<const Rect> clips) {
    const std::span<const std::uint32_t> indices = placed.indices;
    const std::uint32_t shift = placed.shift;
    const Rect& bounds = placed.bounds;
    // Clipping here rather than with a scissor lets what is in a scroll view share batches with what is not.
    const auto first = static_cast<std::uint32_t>(m_unsorted.size());
    m_boxes.clear();
    for (const Rect& clip : clips) {
        if (!bounds.Overlaps(clip)) continue;
        m_boxes.push_back(Intersection(bounds, clip));
        if (Encloses(clip, bounds)) {
            const auto at = m_unsorted.size();
            m_unsorted.resize(at + indices.size());
            std::ranges::transform(indices, m_unsorted.begin() + static_cast<std::ptrdiff_t>(at),
                                   [=](std::uint32_t index) { return index + shift; });
        } else {
            for (std::size_t i = 0; i < indices.size(); i += 3) {
                AddClippedTriangle({indices[i] + shift, indices[i + 1] + shift, indices[i + 2] + shift}, clip);
            }
        }
    }
    const std::uint32_t batch = ChooseBatch(placed.wanted, m_boxes, placed.alone);
    const auto count = static_cast<std::uint32_t>(m_unsorted.size()) - first;
    m_batches[batch].indexCount += count;
    m_batches[batch].area += Covered(std::span(m_unsorted).subspan(first, count));
    m_pieces.push_back({batch, first, count});
}

Rect DrawList::AddVertices(std::span<const Vertex> vertices, const Placement& placement, bool additive, bool placed) {
    Extent extent;
    const Affine toUnit = placed ? ToUnit(placement) : Affine{};
    Color32 lastColor = vertices[0].color;
    auto color = Premultiplied(lastColor, placement.color, additive);
    // Written in place, the room made at once.
    const std::size_t base = m_vertices.size();
    m_vertices.resize(base + vertices.size());
    DeviceVertex* out = m_vertices.data() + base;
    for (const Vertex& vertex : vertices) {
        if (vertex.color != lastColor) color = Premultiplied(lastColor = vertex.color, placement.color, additive);
        const Vec2 position = placement.transform * vertex.position;
        extent.Include(position);
        *out++ = {position,
                  vertex.uv,
                  color,
                  {Normalised16(vertex.edge), Normalised16(vertex.softness)},
                  placed ? toUnit * position : Vec2{}};
    }
    return extent.Box();
}

DrawList::Scales::Scales(const Texture& texture)
    : texels{static_cast<float>(texture.TexelWidth()), static_cast<float>(texture.TexelHeight())},
      full{static_cast<float>(texture.Width()), static_cast<float>(texture.Height())} {}

/// Judged by one edge of a triangle, which for a quad is its diagonal.
bool DrawList::IsShrunk(const Scales& scales, const DeviceVertex& from, const DeviceVertex& to) const {
    const Vec2 texels = (to.uv - from.uv) * scales.texels;
    const Vec2 pixels = (to.position - from.position) * m_pixelsPerUnit;
    return Dot(texels, texels) > Dot(pixels, pixels) * kMostTexelsAPixel * kMostTexelsAPixel;
}

/// Judged by the same edge. An edge that spans less than a texel, as of a plain colour taken from one, is stretched
/// without bound.
float DrawList::PixelsATexelSquared(const Scales& scales, const DeviceVertex& from, const DeviceVertex& to) const {
    const Vec2 texels = (to.uv - from.uv) * scales.full;
    const Vec2 pixels = (to.position - from.position) * m_pixelsPerUnit;
    const float spanned = Dot(texels, texels);
    return spanned >= 1 ? Dot(pixels, pixels) / spanned : std::numeric_limits<float>::infinity();
}

void DrawList::AddClippedTriangle(std::array<std::uint32_t, 3> corners, const Rect& clip) {
    Extent extent;
    for (const std::uint32_t corner : corners) extent.Include(m_vertices[corner].position);
    if (!extent.Box().Overlaps(clip)) return;
    if (Encloses(clip, extent.Box())) {
        m_unsorted.insert(m_unsorted.end(), corners.begin(), corners.end());
        return;
    }

    ConvexPolygon<DeviceVertex> polygon{{m_vertices[corners[0]], m_vertices[corners[1]], m_vertices[corners[2]]}, 3};
    polygon.CutTo(clip);
    const auto first = static_cast<std::uint32_t>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), polygon.corners.begin(), polygon.corners.begin() + polygon.count);
    for (int i = 2; i < polygon.count; ++i) m_unsorted.insert(m_unsorted.end(), {first, first + i - 1, first + i});
}

std::uint32_t DrawList::ChooseBatch(const Batch& wanted, std::span<const Rect> boxes, bool alone) {
    const auto forEachCell = [&](const Rect& bounds, auto act) {
        const Vec2 first = (bounds.Min() - m_view.Min()) * m_cellsPerUnit;
        const Vec2 last = (bounds.Max() - m_view.Min()) * m_cellsPerUnit;
        const auto cell = [](float at, int cells) { return at > 0 ? static_cast<int>(std::min(at, cells - 1.f)) : 0; };
        for (int row = cell(first.y, kRows); row <= cell(last.y, kRows); ++row) {
            for (int column = cell(first.x, kColumns); column <= cell(last.x, kColumns); ++column) {
                if (act(m_cells[row][column], m_cellTops[row][column])) return true;
            }
        }
        return false;
    };

    // The place in the drawing order below which it may not go, over what any of its boxes overlaps. Once it is over
    // the last batch, nothing more can raise it.
    std::uint32_t earliest = 0;
    float area = 0;
    const auto top = static_cast<std::uint32_t>(std::max<std::size_t>(m_drawOrder.size(), 1) - 1);
    for (const Rect& bounds : boxes) {
        area += bounds.width * bounds.height;
        const Vec2 min = bounds.Min() + kTouching, max = bounds.Max() - kTouching;
        if (earliest == top) continue;
        forEachCell(bounds, [&](const std::vector<Footprint>& cell, std::uint32_t cellTop) {
            if (cell.empty() || m_ranks[cellTop] <= earliest) return false;
            for (const Footprint& under : cell) {
                const std::uint32_t rank = m_ranks[under.batch];
                if (rank <= earliest) continue;
                if (min.x < under.max.x && under.min.x < max.x && min.y < under.max.y && under.min.y < max.y) {
                    earliest = rank;
                    if (earliest == top) return true;
                }
            }
            return false;
        });
    }
    // What is drawn near its own size reads the same from a page with its smaller copies, only a little slower, so a
    // batch of small ones may take in a little of it.
    const float near = wanted.shrunk ? 0 : area;
    const auto shrinks = [&](const Batch& candidate) {
        if (candidate.shrunk == wanted.shrunk) return true;
        // A small one turns a batch of what is near its size to its smaller copies only while that holds little yet:
        // one that holds much, such as the slots of a grid, would soon have no room for more of them, and each few
        // lines of the grid would take a call more, or two where small arrows lie over the pictures in the slots.
        const float most = wanted.shrunk ? kMostNearTurnedShrunk : kMostNearInShrunk;
        return candidate.nearArea + near <= m_view.width * m_view.height * most;
    };
    const auto fits = [&](std::uint32_t batch) {
        const Batch& candidate = m_batches[batch];
        return candidate.texture == wanted.texture && SameMaterial(candidate.material, wanted.material) &&
               candidate.stencil == wanted.stencil && shrinks(candidate);
    };
    // An opaque one is drawn without blending in a batch of opaque ones, and a batch blends once anything in it
    // does: opaque ones take no call of their own.
    const auto alike = [&](std::uint32_t batch) { return fits(batch) && m_batches[batch].opaque == wanted.opaque; };
    auto found = alone ? m_drawOrder.end() : std::find_if(m_drawOrder.begin() + earliest, m_drawOrder.end(), alike);
    const float apart = m_view.width * m_view.height * kLeastOpaqueApart;
    const auto mixes = [&](std::uint32_t batch) {
        const Batch& candidate = m_batches[batch];
        if (candidate.opaque == wanted.opaque) return false;
        return wanted.opaque ? area >= apart : candidate.area >= apart;
    };
    if (found == m_drawOrder.end() && !alone) {
        found = std::find_if(m_drawOrder.begin() + earliest, m_drawOrder.end(),
                             [&](std::uint32_t batch) { return fits(batch) && !mixes(batch); });
    }
    std::uint32_t chosen;
    if (found != m_drawOrder.end()) {
        chosen = *found;
        m_batches[chosen].opaque &= wanted.opaque;
        m_batches[chosen].shrunk |= wanted.shrunk;
        m_batches[chosen].mostPixelsATexelSquared =
            std::max(m_batches[chosen].mostPixelsATexelSquared, wanted.mostPixelsATexelSquared);
        m_batches[chosen].nearArea += near;
    } else {
        // Just over what it must cover: what is drawn later in its place need not wait for it.
        chosen = static_cast<std::uint32_t>(m_batches.size());
        const std::uint32_t rank = m_drawOrder.empty() ? 0 : earliest + 1;
        m_batches.push_back(wanted);
        m_batches.back().nearArea = near;
        m_drawOrder.insert(m_drawOrder.begin() + rank, chosen);
        m_ranks.push_back(rank);
        for (std::uint32_t later = rank + 1; later < m_drawOrder.size(); ++later) m_ranks[m_drawOrder[later]] = later;
    }

    // Nothing can be put before the first batch, so what is in it need not be remembered.
    if (m_ranks[chosen] > 0) {
        for (const Rect& bounds : boxes) {
            const Vec2 min = bounds.Min() + kTouching, max = bounds.Max() - kTouching;
            forEachCell(bounds, [&](std::vector<Footprint>& cell, std::uint32_t& cellTop) {
                if (cell.empty() || m_ranks[chosen] > m_ranks[cellTop]) cellTop = chosen;
                cell.push_back({min, max, chosen});
                return false;
            });
        }
    }
    return chosen;
}

float DrawList::Covered(std::span<const std::uint32_t> triangles) const {
    // Only where the corners are counts, and cutting them alone is cheaper than cutting whole vertices.
    struct Corner {
        static Corner Between(const Corner& from, const Corner& to, float t) {
            return {Lerp(from.position, to.position, t)};
        }
        Vec2 position;
    };
    float twice = 0;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        ConvexPolygon<Corner> polygon{
            {Corner{m_vertices[triangles[i]].position}, Corner{m_vertices[triangles[i + 1]].position},
             Corner{m_vertices[triangles[i + 2]].position}},
            3};
        Extent extent;
        for (int corner = 0; corner < 3; ++corner) extent.Include(polygon.corners[corner].position);
        // What lies outside the view is never filled.
        if (!Encloses(m_view, extent.Box())) polygon.CutTo(m_view);
        for (int corner = 1; corner + 1 < polygon.count; ++corner) {
            const Vec2 a = polygon.corners[0].position;
            const Vec2 ab = polygon.corners[corner].position - a, ac = polygon.corners[corner + 1].position - a;
            twice += std::abs(ab.x * ac.y - ab.y * ac.x);
        }
    }
    return twice / 2;
}

float DrawList::Filled(bool blended) const {
    float area = 0;
    for (const Batch& batch : m_batches) {
        if (!blended || !batch.opaque) area += batch.area;
    }
    const float view = m_view.width * m_view.height;
    return view > 0 ? area / view : 0;
}

bool DrawList::TexelsOnPixels(const Batch& batch, Vec2 pixelsPerUnit) const {
    if (!batch.texture || (batch.material && Shaders::IsPerGraphic(*batch.material))) return false;
    const Vec2 texels{static_cast<float>(batch.texture->TexelWidth()),
                      static_cast<float>(batch.texture->TexelHeight())};
    // A texel's share that a pixel may stray from its centre: the weights of mixed texels hold eight bits, and so
    // little of a neighbour is lost in them.
    constexpr float kStray = 1.f / 256;
    const auto indices = std::span(m_indices).subspan(batch.firstIndex, batch.indexCount);
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::array<Vec2, 3> pixel, texel;
        for (int corner = 0; corner < 3; ++corner) {
            const DeviceVertex& vertex = m_vertices[indices[i + corner]];
            pixel[corner] = (vertex.position - m_view.Min()) * pixelsPerUnit;
            texel[corner] = vertex.uv * texels;
        }
        // Texels run along pixels or against them on each axis, as the longer edge of the two shows.
        Vec2 sign{1, 1};
        for (int axis = 0; axis < 2; ++axis) {
            const auto along = [&](int corner) {
                return axis == 0 ? pixel[corner].x - pixel[0].x : pixel[corner].y - pixel[0].y;
            };
            const auto across = [&](int corner) {
                return axis == 0 ? texel[corner].x - texel[0].x : texel[corner].y - texel[0].y;
            };
            const int longer = std::abs(along(1)) >= std::abs(along(2)) ? 1 : 2;
            if (along(longer) * across(longer) < 0) (axis == 0 ? sign.x : sign.y) = -1;
        }
        // Each corner then lies a whole number of texels from where its pixel is, the same for all three.
        const Vec2 offset = texel[0] - pixel[0] * sign;
        const Vec2 whole{std::round(offset.x), std::round(offset.y)};
        for (int corner = 0; corner < 3; ++corner) {
            const Vec2 stray = texel[corner] - pixel[corner] * sign - whole;
            if (std::abs(stray.x) > kStray || std::abs(stray.y) > kStray) return false;
        }
    }
    return true;
}

void DrawList::Finish() {
    std::uint32_t next = 0;
    for (const std::uint32_t place : m_drawOrder) {
        Batch& batch = m_batches[place];
        batch.firstIndex = next;
        next += std::exchange(batch.indexCount, 0);
    }
    m_indices.resize(next);
    for (const Piece& piece : m_pieces) {
        Batch& batch = m_batches[piece.batch];
        std::copy_n(m_unsorted.begin() + piece.first, piece.count,
                    m_indices.begin() + batch.firstIndex + batch.indexCount);
        batch.indexCount += piece.count;
    }
    m_sorted.clear();
    for (const std::uint32_t place : m_drawOrder) m_sorted.push_back(m_batches[place]);
    m_batches.swap(m_sorted);
}
