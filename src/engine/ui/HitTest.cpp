#include "engine/ui/HitTest.h"

#include "engine/render/Graphic.h"
#include "engine/render/SceneWalk.h"
#include "engine/scene/Stage.h"

namespace {

/// Keeps for one point what the stencil buffer keeps for every pixel.
class Probe final : public StageSystem, SceneWalk {
public:
    /// Bottom first.
    const std::vector<Graphic*>& HitsAt(Vec2 world) {
        m_point = world * kUnitsPerWorldUnit;
        m_hits.clear();
        Walk(*Stage::Current().Root());
        return m_hits;
    }

private:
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
