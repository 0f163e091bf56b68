#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

/// How a draw meets the stencil buffer, in which each level of nested masks has one bit.
struct StencilState {
    std::uint8_t tested = 0;    ///< The bits that must equal those of `expected`.
    std::uint8_t expected = 0;  ///< Also the value given to the `written` bits.
    std::uint8_t written = 0;   ///< A draw that writes any bit leaves the colours alone.

    bool operator==(const StencilState&) const = default;
};

/// One picture's triangles, gathered into as few draw calls as keep it the same. A mesh joins the earliest batch of its
/// texture and material that is not under anything that it overlaps, so icons and labels that alternate in the tree
/// still take one call each; a mesh that starts a batch goes just over what it overlaps, so that what comes after it
/// can still join earlier batches. It needs no graphics device, and keeps its memory from one picture to the next.
class DrawList {
public:
    struct DeviceVertex {
        static DeviceVertex Between(const DeviceVertex& from, const DeviceVertex& to, float t);

        Vec2 position;
        Vec2 uv;
        std::array<std::uint8_t, 4> color;  // Premultiplied, so that an alpha of 0 adds light.
        std::array<std::uint16_t, 2> edge;
        /// Where it lies in its graphic, from (0, 0) at the bottom left to (1, 1) at the top right, for shaders that
        /// light a graphic by place.
        Vec2 unit;
    };

    struct Batch {
        Texture* texture = nullptr;
        const Material* material = nullptr;
        StencilState stencil;
        /// Whether it needs the texture's smaller copies, which a software renderer is much slower to read.
        bool shrunk = false;
        /// The most pixels that one texel of the texture, at its full size, covers in it, squared; 0 for one drawn
        /// without a packaged page.
        float mostPixelsATexelSquared = 0;
        /// Drawn without blending: each of its pixels is wholly covered.
        bool opaque = false;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        /// The boxes of what it holds that is drawn near its size, in the view's units.
        float nearArea = 0;
        /// What its triangles cover, in the view's units, overlaps counted each time.
        float area = 0;

        // Only for shaders that are drawn a graphic at a time.
        Rect uvBounds;
        float aspect = 1;
    };

    struct Placement {
        Affine transform;
        Rect localBounds;
        Color color;
        const Material* material = nullptr;
        Rect clip;
        StencilState stencil;
        /// That the mesh covers wholly whatever it is drawn over, so that it need not blend.
        bool opaque = false;
    };

    /// `view` is the part of space that the picture shows.
    void Begin(const Rect& view, float pixelsPerUnit = 1);
    /// The mesh's textures and the material must live until the list has been drawn.
    void Add(const Mesh& mesh, const Placement& placement);
    /// The same within each of `clips`, which do not overlap, in one batch: over all that each of them overlaps.
    void Add(const Mesh& mesh, const Placement& placement, std::span<const Rect> clips);
    /// As `Add` within each of `clips` on its own, one after the other, each in a batch of its own choosing; the mesh
    /// is placed once for all of them.
    void AddEach(const Mesh& mesh, const Placement& placement, std::span<const Rect> clips);
    void Finish();
    /// Tells that the first batch, if it draws `picture`, lays it under all that the list draws, and that what is
    /// drawn later hides each pixel that it leaves out: where it lays each texel on its own pixel, as it is, a painter
    /// may copy all of the picture in its place. Until the next `Begin`.
    void SetBackdrop(const Texture* picture) { m_backdrop = picture; }
    const Texture* Backdrop() const { return m_backdrop; }
    /// Tells that the list shows, all over the view, just what `picture` (a target of the view's size, its first row
    /// the top of the view) is to show, so that a painter may copy what it painted within `areas` back into it once it
    /// is done. Until the next `Begin`.
    void SetCopyBack(Texture* picture, std::span<const Rect> areas) {
        m_copyBack = picture;
        m_copyBackAreas.assign(areas.begin(), areas.end());
    }
    Texture* CopyBack() const { return m_copyBack; }
    std::span<const Rect> CopyBackAreas() const { return m_copyBackAreas; }

    const Rect& View() const { return m_view; }
    std::span<const DeviceVertex> Vertices() const { return m_vertices; }
    std::span<const std::uint32_t> Indices() const { return m_indices; }
    std::span<const Batch> Batches() const { return m_batches; }
    /// What the batches' triangles cover, as a share of the view; those that blend alone with `blended`.
    float Filled(bool blended = false) const;
    /// Whether each triangle of a finished batch lays one texel of its texture (at the size it is on the device) on
    /// each pixel, centre on centre, unturned though perhaps mirrored, where a unit of the view is `pixelsPerUnit`
    /// pixels; a material whose taps fall around its pixels, as a blur's, never does. Such a batch shows the same read
    /// from the nearest texel as from four mixed, which a software renderer does far faster.
    bool TexelsOnPixels(const Batch& batch, Vec2 pixelsPerUnit) const;

private:
    /// Indices in `m_unsorted` that go to one batch.
    struct Piece {
        std::uint32_t batch, first, count;
    };

    /// `batch` is the place of the batch in `m_batches`, which is the order that they are made in.
    struct Footprint {
        Vec2 min, max;
        std::uint32_t batch;
    };

    /// A run of a mesh placed among `m_vertices`, ready to be clipped into batches.
    struct PlacedRun {
        std::span<const std::uint32_t> indices;
        /// What an index of the mesh becomes in `m_vertices`.
        std::uint32_t shift = 0;
        Rect bounds;
        Batch wanted;
        bool alone = false;
    };

    void AddRun(const Mesh& mesh, std::size_t runIndex, const Placement& placement, std::span<const Rect> clips);
    /// False, with nothing added, where the run has nothing to draw or lies outside the view.
    bool PlaceRun(const Mesh& mesh, std::size_t runIndex, const Placement& placement, PlacedRun& placed);
    /// Adds the triangles of a placed run within those of `clips` that it meets, in one batch.
    void ClipRun(const PlacedRun& placed, std::span<const Rect> clips);
    Rect AddVertices(std::span<const Vertex> vertices, const Placement& placement, bool additive, bool placed);
    float Covered(std::span<const std::uint32_t> triangles) const;
    /// A page's size in the texels that it has on the device, and at its full size.
    struct Scales {
        explicit Scales(const Texture& texture);
        Vec2 texels, full;
    };
    bool IsShrunk(const Scales& scales, const DeviceVertex& from, const DeviceVertex& to) const;
    float PixelsATexelSquared(const Scales& scales, const DeviceVertex& from, const DeviceVertex& to) const;
    void AddClippedTriangle(std::array<std::uint32_t, 3> corners, const Rect& clip);
    std::uint32_t ChooseBatch(const Batch& wanted, std::span<const Rect> boxes, bool alone);

    static constexpr int kColumns = 8;
    static constexpr int kRows = 14;

    Rect m_view;
    const Texture* m_backdrop = nullptr;
    Texture* m_copyBack = nullptr;
    std::vector<Rect> m_copyBackAreas;
    float m_pixelsPerUnit = 1;
    Vec2 m_cellsPerUnit;
    std::vector<DeviceVertex> m_vertices;
    std::vector<std::uint32_t> m_unsorted;
    std::vector<std::uint32_t> m_indices;
    std::vector<Piece> m_pieces;
    /// Where the run being added is drawn, in each of its clips.
    std::vector<Rect> m_boxes;
    std::vector<PlacedRun> m_placedRuns;
    /// In the order that they are made until `Finish` puts them in the order that they are drawn, `m_drawOrder`.
    std::vector<Batch> m_batches;
    std::vector<std::uint32_t> m_drawOrder;
    /// For each batch, its place in `m_drawOrder`.
    std::vector<std::uint32_t> m_ranks;
    std::vector<Batch> m_sorted;
    /// For each cell of the view, what has been drawn in it.
    std::array<std::array<std::vector<Footprint>, kColumns>, kRows> m_cells;
    /// For each cell, the batch of its footprints that is drawn last, so that a cell where nothing lies over the place
    /// already found is passed over. A batch put into the order moves none of those before it past another.
    std::array<std::array<std::uint32_t, kColumns>, kRows> m_cellTops{};
};
