#include "engine/render/Renderer.h"

#include <algorithm>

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

/// Turns the tree into a draw list.
class Batcher final : public StageSystem, SceneWalk {
public:
    /// `toView` leads from canvas space to the space of `view`.
    const DrawList& Build(Node& root, const Rect& view, float pixelsPerUnit, const Affine& toView = {},
                          const Node* until = nullptr) {
        Layout::Flush();
        m_toView = toView;
        m_until = until;
        m_stopped = false;
        m_pixelsPerUnit = pixelsPerUnit;
        m_graphics = 0;
        m_list.Begin(view, pixelsPerUnit);
        Walk(root);
        m_list.Finish();
        return m_list;
    }

    const DrawList& BuildScreen() {
        Node& root = *Stage::Current().Root();
        Texture::ShowAt(Stage::Current().PixelsPerUnit());
        return Build(root, root.LocalRect(), Stage::Current().PixelsPerUnit());
    }

    Renderer::Stats Stats() const {
        return {static_cast<int>(m_list.Batches().size()), static_cast<int>(m_list.Indices().size() / 3), m_graphics};
    }

private:
    void Visit(Graphic& graphic, const Context& context, bool shown) override {
        Color color = graphic.DrawColor();
        color.a *= context.alpha;
        if (Stopped(graphic) || !shown || !(color.a >= kLeastVisibleAlpha)) return;
        if (HidesAllBefore(graphic, context, color)) {
            m_list.Begin(m_list.View(), m_pixelsPerUnit);
            m_graphics = 0;
        }
        m_graphics += Add(graphic, graphic.IsMaskable() ? context.clip : Context().clip, color,
                          graphic.GetMaterial().get(), StencilFor(graphic, context));
    }

    void EnterMask(Graphic& shape, const Context& context) override { WriteMask(shape, context, true); }
    void LeaveMask(Graphic& shape, const Context& context) override { WriteMask(shape, context, false); }

    void WriteMask(Graphic& shape, const Context& context, bool inside) {
        if (Stopped(shape)) return;
        StencilState stencil = context.stencil;
        stencil.written = 1 << context.maskDepth;
        if (inside) stencil.expected |= stencil.written;
        Add(shape, context.clip, Color::White(), nullptr, stencil);
    }

    /// From the first graphic of `m_until` on, nothing more is drawn.
    bool Stopped(const Graphic& graphic) {
        if (m_until && !m_stopped && graphic.GetNode()->IsUnder(m_until)) m_stopped = true;
        return m_stopped;
    }

    bool HidesAllBefore(const Graphic& graphic, const Context& context, Color color) const {
        if (!graphic.IsOpaque() || color.a < 1 || context.maskDepth != 0 || graphic.GetMaterial()) return false;
        const Rect& view = m_list.View();
        const Rect bounds = (m_toView * graphic.GetNode()->ToCanvas()).Bounds(graphic.MeshBounds());
        const Rect clip = m_toView == Affine{} ? context.clip : m_toView.Bounds(context.clip);
        const auto holds = [&view](const Rect& r) {
            return r.x <= view.x && r.y <= view.y && r.x + r.width >= view.x + view.width &&
                   r.y + r.height >= view.y + view.height;
        };
        return holds(bounds) && holds(clip);
    }

    /// Tells whether any of the graphic is in view.
    bool Add(Graphic& graphic, const Rect& canvasClip, Color color, const Material* material, StencilState stencil) {
        const Mesh& mesh = graphic.GetMesh();
        const Affine transform = m_toView * graphic.GetNode()->ToCanvas();
        const Rect bounds = transform.Bounds(graphic.MeshBounds());
        const Rect clip = m_toView == Affine{} ? canvasClip : m_toView.Bounds(canvasClip);
        if (mesh.IsEmpty() || !bounds.Overlaps(m_list.View()) || !bounds.Overlaps(clip)) return false;
        m_list.Add(mesh, {transform, graphic.MeshBounds(), color, material, clip, stencil});
        return true;
    }

    DrawList m_list;
    Affine m_toView;
    float m_pixelsPerUnit = 1;
    const Node* m_until = nullptr;
    bool m_stopped = false;
    int m_graphics = 0;
};

Renderer::Stats DrawStage(decltype(Painter::PaintScreen) paint) {
    Batcher& batcher = Stage::System<Batcher>();
    const Vec2 size = Stage::Current().ScreenSize();
    paint(batcher.BuildScreen(), static_cast<int>(size.x), static_cast<int>(size.y), kBackground);
    return batcher.Stats();
}

}  // namespace

Renderer::Stats Renderer::Prepare() {
    Batcher& batcher = Stage::System<Batcher>();
    batcher.BuildScreen();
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

std::optional<Picture> Renderer::Capture(Node& root, const Rect& area, int width, int height, const Node* until) {
    const bool sensible =
        std::min(width, height) > 0 && std::max(width, height) <= kLargestCapture && area.width > 0 && area.height > 0;
    if (!sensible || !GraphicsDevice::Acquire()) return std::nullopt;
    Layout::Flush();
    const DrawList& list =
        Stage::System<Batcher>().Build(root, area, width / area.width, root.ToCanvas().Inverse(), until);
    Painter::PaintOffscreen(list, width, height, Color::Clear());
    return Painter::ReadOffscreen();
}
