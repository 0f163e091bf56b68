#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/Clipping.h"
#include "engine/render/Graphic.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Painter.h"
#include "engine/render/SceneWalk.h"
#include "engine/render/Texture.h"
#include "engine/scene/Stage.h"
#include "engine/ui/LayoutSource.h"

namespace {

constexpr Color kBackground = Color::Black();
constexpr int kLargestCapture = 4096;
constexpr float kLeastVisibleAlpha = 0.002f;

/// What the tree would have drawn, in order.
struct Drawn {
    const Mesh* mesh;
    Affine transform;
    Rect localBounds;
    Color color;
    const Material* material;
    Rect clip;
    StencilState stencil;
    /// A plain quad over the whole view, inside no mask, so that nothing before it shows but through it.
    bool covers = false;
    /// One that covers and lets nothing through.
    bool opaque = false;
};

/// Whether a graphic's mesh is one untextured quad that fills the view.
bool CoversView(const Mesh& mesh, const Affine& transform, const Rect& view, const Rect& clip) {
    if (mesh.VertexCount() != 4 || mesh.Indices().size() != 6 || mesh.Runs().size() != 1) return false;
    if (mesh.Runs()[0].texture || mesh.Runs()[0].additive) return false;
    if (transform.xAxis.y != 0 || transform.yAxis.x != 0) return false;
    Rect box = Rect::FromCorners(mesh.Vertices()[0].position, mesh.Vertices()[0].position);
    for (const Vertex& vertex : mesh.Vertices()) {
        box = Rect::FromCorners({std::min(box.x, vertex.position.x), std::min(box.y, vertex.position.y)},
                                {std::max(box.Max().x, vertex.position.x), std::max(box.Max().y, vertex.position.y)});
    }
    // Each corner of the box once, so that the two triangles are not folded over one another.
    int corners = 0;
    for (const Vertex& vertex : mesh.Vertices()) {
        const bool left = vertex.position.x == box.x, right = vertex.position.x == box.Max().x;
        const bool bottom = vertex.position.y == box.y, top = vertex.position.y == box.Max().y;
        if (!(left || right) || !(bottom || top)) return false;
        corners |= 1 << ((right ? 1 : 0) + (top ? 2 : 0));
    }
    const std::array<std::uint32_t, 6> quad{0, 1, 2, 0, 2, 3};
    if (corners != 0b1111 || !std::ranges::equal(mesh.Indices(), quad)) return false;
    return Encloses(transform.Bounds(box), view) && Encloses(clip, view);
}

/// A 64-bit hash of what is fed to it, a word at a time.
class Hash {
public:
    void Add(const void* data, std::size_t bytes) {
        const auto* at = static_cast<const unsigned char*>(data);
        for (; bytes >= 8; bytes -= 8, at += 8) {
            std::uint64_t word;
            std::memcpy(&word, at, 8);
            Mix(word);
        }
        std::uint64_t rest = 0;
        std::memcpy(&rest, at, bytes);
        Mix(rest ^ (bytes << 56));
    }
    template <class Plain>
    void Add(const Plain& value) {
        Add(&value, sizeof value);
    }
    std::uint64_t Value() const { return m_value; }

private:
    void Mix(std::uint64_t word) {
        m_value = (m_value ^ word) * 0x9e3779b97f4a7c15u;
        m_value ^= m_value >> 29;
    }
    std::uint64_t m_value = 0xcbf29ce484222325u;
};

/// Turns the tree into a draw list. Nothing is drawn that a later opaque quad hides wholly. When all that lies under
/// a quad over the whole view, such as a window's dim, stays as it is from one frame to the next, it is drawn once
/// into a picture of the screen, which stands for it until it changes.
class Batcher final : public StageSystem, SceneWalk {
public:
    /// `toView` leads from canvas space to the space of `view`.
    const DrawList& Build(Node& root, const Rect& view, float pixelsPerUnit, const Affine& toView = {}) {
        Collect(root, view, pixelsPerUnit, toView);
        m_list.Begin(view, pixelsPerUnit);
        AddAll(FirstShown());
        m_list.Finish();
        return m_list;
    }

    /// With `paint`, which needs a device, the picture of what stays under a window is made once it has stayed so for
    /// two frames; without, one already made is used.
    const DrawList& BuildScreen(bool paint) {
        Stage& stage = Stage::Current();
        Node& root = *stage.Root();
        const float pixelsPerUnit = stage.PixelsPerUnit();
        Texture::ShowAt(pixelsPerUnit);
        const Rect view = root.LocalRect();
        Collect(root, view, pixelsPerUnit, {});
        const std::size_t first = FirstShown();
        std::size_t cover = m_drawn.size();
        for (std::size_t i = m_drawn.size(); i-- > first;) {
            if (m_drawn[i].covers) {
                cover = i;
                break;
            }
        }
        const bool worthKeeping = cover < m_drawn.size() && cover > first;
        const std::uint64_t under = worthKeeping ? UnderHash(first, cover, view, stage.ScreenSize()) : 0;
        bool kept = under != 0 && m_keptUnder == under && m_keptContext == GraphicsDevice::Context();
        if (!kept && paint && under != 0 && under == m_lastUnder) kept = Keep(first, cover, view, stage.ScreenSize());
        m_lastUnder = under;

        m_list.Begin(view, pixelsPerUnit);
        if (kept) {
            m_keptMesh.Clear();
            m_keptMesh.AddSprite(*m_keptSprite, view.Min(), view.Max());
            m_list.Add(m_keptMesh, {.localBounds = view, .color = Color::White(), .clip = view, .opaque = true});
            m_graphics += static_cast<int>(cover - first + 1);
            AddAll(cover + 1);
        } else {
            AddAll(first);
        }
        m_list.Finish();
        return m_list;
    }

    Renderer::Stats Stats() const {
        return {static_cast<int>(m_list.Batches().size()), static_cast<int>(m_list.Indices().size() / 3), m_graphics};
    }

private:
    void Collect(Node& root, const Rect& view, float pixelsPerUnit, const Affine& toView) {
        Layout::Flush();
        m_toView = toView;
        m_view = view;
        m_pixelsPerUnit = pixelsPerUnit;
        m_graphics = 0;
        m_drawn.clear();
        Walk(root);
    }

    /// The first that shows: the last opaque one, or the first of all.
    std::size_t FirstShown() const {
        for (std::size_t i = m_drawn.size(); i-- > 0;) {
            if (m_drawn[i].opaque) return i;
        }
        return 0;
    }

    void AddAll(std::size_t first) {
        for (std::size_t i = first; i < m_drawn.size(); ++i) {
            const Drawn& drawn = m_drawn[i];
            m_list.Add(*drawn.mesh, {drawn.transform, drawn.localBounds, drawn.color, drawn.material, drawn.clip,
                                     drawn.stencil, drawn.opaque});
            if (drawn.stencil.written == 0) ++m_graphics;
        }
    }

    /// What decides the pixels of those from `first` to `last`; 0 when they may change without showing in it.
    std::uint64_t UnderHash(std::size_t first, std::size_t last, const Rect& view, Vec2 screen) const {
        Hash hash;
        hash.Add(view);
        hash.Add(screen);
        hash.Add(m_pixelsPerUnit);
        for (std::size_t i = first; i <= last; ++i) {
            const Drawn& drawn = m_drawn[i];
            // Other shaders may move by themselves.
            if (drawn.material && drawn.material->GetShader() != Shader::Default &&
                drawn.material->GetShader() != Shader::Additive) {
                return 0;
            }
            hash.Add(drawn.material ? drawn.material->GetShader() : Shader::Default);
            hash.Add(drawn.transform);
            hash.Add(drawn.color);
            hash.Add(drawn.clip);
            hash.Add(drawn.stencil);
            const Mesh& mesh = *drawn.mesh;
            hash.Add(mesh.Vertices().data(), mesh.Vertices().size_bytes());
            hash.Add(mesh.Indices().data(), mesh.Indices().size_bytes());
            for (const Mesh::Run& run : mesh.Runs()) {
                hash.Add(run.texture.get());
                hash.Add(run.texture ? run.texture->Writes() : 0);
                hash.Add(run.additive);
                hash.Add(run.firstVertex);
                hash.Add(run.firstIndex);
            }
        }
        return std::max<std::uint64_t>(hash.Value(), 1);
    }

    /// Draws those from `first` to `last` into the kept picture.
    bool Keep(std::size_t first, std::size_t last, const Rect& view, Vec2 screen) {
        const int width = static_cast<int>(screen.x), height = static_cast<int>(screen.y);
        if (width <= 0 || height <= 0) return false;
        if (!m_keptSprite || m_keptSprite->texture->Width() != width || m_keptSprite->texture->Height() != height) {
            m_keptSprite = Sprite::Create(Texture::CreateTarget(width, height));
        }
        m_under.Begin(view, m_pixelsPerUnit);
        for (std::size_t i = first; i <= last; ++i) {
            const Drawn& drawn = m_drawn[i];
            m_under.Add(*drawn.mesh, {drawn.transform, drawn.localBounds, drawn.color, drawn.material, drawn.clip,
                                      drawn.stencil, drawn.opaque});
        }
        m_under.Finish();
        Painter::PaintInto(m_under, *m_keptSprite->texture, kBackground);
        m_keptUnder = m_lastUnder;
        m_keptContext = GraphicsDevice::Context();
        return true;
    }

    void Visit(Graphic& graphic, const Context& context, bool shown) override {
        Color color = graphic.DrawColor();
        color.a *= context.alpha;
        if (!shown || !(color.a >= kLeastVisibleAlpha)) return;
        const StencilState stencil = StencilFor(graphic, context);
        if (!Add(graphic, graphic.IsMaskable() ? context.clip : Context().clip, color, graphic.GetMaterial().get(),
                 stencil)) {
            return;
        }
        Drawn& drawn = m_drawn.back();
        const Material* material = drawn.material;
        drawn.covers = context.maskDepth == 0 && stencil == StencilState{} &&
                       (!material || material->GetShader() == Shader::Default) &&
                       CoversView(*drawn.mesh, drawn.transform, m_view, drawn.clip);
        drawn.opaque = drawn.covers && color.a >= 1 &&
                       std::ranges::all_of(drawn.mesh->Vertices(), [](const Vertex& v) { return v.color.a == 255; });
    }

    void EnterMask(Graphic& shape, const Context& context) override { WriteMask(shape, context, true); }
    void LeaveMask(Graphic& shape, const Context& context) override { WriteMask(shape, context, false); }

    void WriteMask(Graphic& shape, const Context& context, bool inside) {
        StencilState stencil = context.stencil;
        stencil.written = 1 << context.maskDepth;
        if (inside) stencil.expected |= stencil.written;
        Add(shape, context.clip, Color::White(), nullptr, stencil);
    }

    /// Tells whether any of the graphic is in view.
    bool Add(Graphic& graphic, const Rect& canvasClip, Color color, const Material* material, StencilState stencil) {
        const Mesh& mesh = graphic.GetMesh();
        const Affine transform = m_toView * graphic.GetNode()->ToCanvas();
        const Rect bounds = transform.Bounds(graphic.MeshBounds());
        const Rect clip = m_toView == Affine{} ? canvasClip : m_toView.Bounds(canvasClip);
        if (mesh.IsEmpty() || !bounds.Overlaps(m_view) || !bounds.Overlaps(clip)) return false;
        m_drawn.push_back({&mesh, transform, graphic.MeshBounds(), color, material, clip, stencil});
        return true;
    }

    DrawList m_list;
    Affine m_toView;
    Rect m_view;
    float m_pixelsPerUnit = 1;
    int m_graphics = 0;
    std::vector<Drawn> m_drawn;

    // The picture of what lies under a window, and what it was made from.
    DrawList m_under;
    SpritePtr m_keptSprite;
    Mesh m_keptMesh;
    std::uint64_t m_keptUnder = 0;
    unsigned m_keptContext = 0;
    /// What lay under the last frame's window.
    std::uint64_t m_lastUnder = 0;
};

Renderer::Stats DrawStage(decltype(Painter::PaintScreen) paint) {
    Batcher& batcher = Stage::System<Batcher>();
    const Vec2 size = Stage::Current().ScreenSize();
    paint(batcher.BuildScreen(true), static_cast<int>(size.x), static_cast<int>(size.y), kBackground);
    return batcher.Stats();
}

}  // namespace

Renderer::Stats Renderer::Prepare() {
    Batcher& batcher = Stage::System<Batcher>();
    batcher.BuildScreen(false);
    return batcher.Stats();
}

Renderer::Stats Renderer::DrawScreen() {
    return DrawStage(Painter::PaintScreen);
}

std::optional<Renderer::Stats> Renderer::DrawOffscreen() {
    if (!GraphicsDevice::Acquire()) return std::nullopt;
    return DrawStage(Painter::PaintOffscreen);
}

std::optional<Picture> Renderer::Screenshot() {
    if (!DrawOffscreen()) return std::nullopt;
    return Painter::ReadOffscreen();
}

std::optional<Picture> Renderer::Capture(Node& root, const Rect& area, int width, int height) {
    const bool sensible =
        std::min(width, height) > 0 && std::max(width, height) <= kLargestCapture && area.width > 0 && area.height > 0;
    if (!sensible || !GraphicsDevice::Acquire()) return std::nullopt;
    Layout::Flush();
    const DrawList& list = Stage::System<Batcher>().Build(root, area, width / area.width, root.ToCanvas().Inverse());
    Painter::PaintOffscreen(list, width, height, Color::Clear());
    return Painter::ReadOffscreen();
}
