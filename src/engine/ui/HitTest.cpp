#include "engine/ui/HitTest.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Graphic.h"
#include "engine/render/SceneWalk.h"
#include "engine/scene/Stage.h"

namespace {

/// Keeps for one point what the stencil buffer keeps for every pixel.
class Probe final : public StageSystem, SceneWalk {
public:
    Probe() { m_passesOver = true; }

    /// Bottom first.
    const std::vector<Graphic*>& HitsAt(Vec2 world) {
        m_point = world * kUnitsPerWorldUnit;
        m_hits.clear();
        Node& root = *Stage::Current().Root();
        BringUpToDate(root);
        Walk(root);
        return m_hits;
    }

private:
    /// Finds the boxes of the subtrees that have gone stale since the last search. Every graphic that could take a
    /// hit counts, enabled or not, so that enabling one needs no care; what the walk then refuses (groups, masks,
    /// clips, filters) only ever takes hits away, and the box may be larger than what takes them.
    static const Rect& BringUpToDate(Node& node) {
        if (!node.HitBoxStale()) return node.HitBox();
        Vec2 low{kNone, kNone}, high{-kNone, -kNone};
        const auto take = [&](const Rect& box) {
            low = {std::min(low.x, box.x), std::min(low.y, box.y)};
            high = {std::max(high.x, box.x + box.width), std::max(high.y, box.y + box.height)};
        };
        for (const Component* component : node.Components()) {
            if (component->GetDrawRole() != DrawRole::Graphic) continue;
            const auto& graphic = static_cast<const Graphic&>(*component);
            if (!graphic.IsRaycastTarget()) continue;
            const Rect rect = node.LocalRect();
            const float margin = std::max(graphic.HitMargin(), 0.f);
            take({rect.x - margin, rect.y - margin, rect.width + 2 * margin, rect.height + 2 * margin});
        }
        for (size_t i = 0; i < node.Children().size(); ++i) {
            Node& child = *node.Children()[i];
            if (!child.ActiveSelf()) continue;
            if (const Rect& box = BringUpToDate(child); !IsEmpty(box)) take(child.ToParent().Bounds(box));
        }
        node.KeepHitBox(low.x <= high.x ? Rect::FromCorners(low, high) : kEmpty);
        return node.HitBox();
    }

    /// Whether nothing under the node, the node included, can take a hit at the point. The box is grown by a
    /// little, since the walk finds each graphic's own transform another way than the box's was put together.
    bool PassesOver(const Node& node) override {
        const Rect& box = node.HitBox();
        if (node.HitBoxStale()) return false;
        if (IsEmpty(box)) return true;
        const Rect bounds = node.ToCanvas().Bounds(box);
        const float slack =
            kSlack * (1 + std::max(std::abs(bounds.x), std::abs(bounds.y)) + std::max(bounds.width, bounds.height));
        return !(m_point.x >= bounds.x - slack && m_point.x <= bounds.x + bounds.width + slack &&
                 m_point.y >= bounds.y - slack && m_point.y <= bounds.y + bounds.height + slack);
    }

    static bool IsEmpty(const Rect& box) { return box.width < 0; }

    static constexpr float kNone = 1e30f, kSlack = 1e-3f;
    static constexpr Rect kEmpty{0, 0, -1, -1};

    void Visit(Graphic& graphic, const Context& context, bool) override {
        if (!graphic.IsRaycastTarget() || !context.blocksRaycasts) return;
        if (graphic.IsMaskable() && !context.clip.Contains(m_point)) return;
        const StencilState stencil = StencilFor(graphic, context);
        if ((m_maskBits & stencil.tested) != stencil.expected) return;
        if (IsOn(graphic) && PassesFilters(graphic)) m_hits.push_back(&graphic);
    }

    bool PassesFilters(const Graphic& graphic) const {
        for (const Node* node = graphic.GetNode(); node; node = node->Parent()) {
            for (const Component* component : node->Components()) {
                const auto* filter = component->Enabled() ? dynamic_cast<const HitFilter*>(component) : nullptr;
                if (filter && !filter->AllowsHit(m_point / kUnitsPerWorldUnit)) return false;
            }
        }
        return true;
    }

    void EnterMask(Graphic& shape, const Context& context) override {
        const int bit = 1 << context.maskDepth;
        m_maskBits = IsOn(shape) ? m_maskBits | bit : m_maskBits & ~bit;
    }

    bool IsOn(const Graphic& graphic) const {
        const Affine& transform = graphic.GetNode()->ToCanvas();
        return std::abs(transform.Determinant()) > 1e-8f && graphic.Covers(transform.Inverse() * m_point);
    }

    Vec2 m_point;
    int m_maskBits = 0;
    std::vector<Graphic*> m_hits;
};

}  // namespace

Graphic* HitTest::Topmost(Vec2 point) {
    const std::vector<Graphic*>& hits = Stage::System<Probe>().HitsAt(point);
    return hits.empty() ? nullptr : hits.back();
}

std::vector<Graphic*> HitTest::All(Vec2 point) {
    const std::vector<Graphic*>& hits = Stage::System<Probe>().HitsAt(point);
    return {hits.rbegin(), hits.rend()};
}
