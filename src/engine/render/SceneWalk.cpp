#include "engine/render/SceneWalk.h"

#include <algorithm>
#include <span>

#include "engine/render/Clipping.h"
#include "engine/render/Graphic.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawBackwards.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SortingOverride.h"

namespace {

constexpr int kStencilBits = 8;

/// The enabled components of one node that bear on drawing.
struct Roles {
    explicit Roles(const Node& node) {
        for (Component* component : node.Components()) {
            if (!component->Enabled()) continue;
            switch (component->GetDrawRole()) {
                case DrawRole::None: break;
                case DrawRole::Graphic: graphic = static_cast<Graphic*>(component); break;
                case DrawRole::Group: group = static_cast<CanvasGroup*>(component); break;
                case DrawRole::RectMask: rectMask = static_cast<RectMask*>(component); break;
                case DrawRole::Mask: mask = static_cast<Mask*>(component); break;
                case DrawRole::Sorting: sorting = static_cast<SortingOverride*>(component); break;
                case DrawRole::SortingGroup: sortingGroup = true; break;
                case DrawRole::Backwards: backwards = true; break;
                case DrawRole::Scroll: scroll = static_cast<ScrollView*>(component); break;
            }
        }
    }

    void ApplyGroup(SceneWalk::Context& context) const {
        if (!group) return;
        const bool fresh = group->IgnoresParentGroups();
        const float before = fresh ? 1 : context.alpha;
        context.alpha = before * group->Alpha();
        if (before >= 1) {
            context.layer = context.alpha < 1 ? group : nullptr;
            context.layerAlpha = context.alpha;
        }
        context.blocksRaycasts = (fresh || context.blocksRaycasts) && group->BlocksRaycasts();
    }

    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    RectMask* rectMask = nullptr;
    Mask* mask = nullptr;
    SortingOverride* sorting = nullptr;
    ScrollView* scroll = nullptr;
    bool sortingGroup = false;
    bool backwards = false;
};

/// Whether a row of a scrolled list lies so far outside the clip that nothing of it can show. What hangs over the
/// row's edges (a badge, a shadow) is allowed for by a margin of the row's own size. A row of no size is no guide to
/// where its children stand.
bool FarOutside(const Node& row, const Rect& clip) {
    const Rect bounds = row.CanvasBounds();
    if (bounds.width <= 0 || bounds.height <= 0) return false;
    const float margin = std::max(bounds.width, bounds.height);
    const Rect grown{bounds.x - margin, bounds.y - margin, bounds.width + 2 * margin, bounds.height + 2 * margin};
    return !grown.Overlaps(clip);
}

/// The index of the `i`th child of `node` to visit.
int InDrawOrder(const Node& node, bool backwards, int i) {
    return backwards ? node.ChildCount() - 1 - i : i;
}

}  // namespace

void SceneWalk::Walk(Node& root, bool unfaded) {
    m_lifted.clear();
    m_groups = 0;
    m_unfaded = unfaded ? &root : nullptr;
    const Roles roles(root);
    Context inside;
    if (!unfaded) roles.ApplyGroup(inside);
    // Below a root that is not active in the hierarchy, no override is live.
    if (root.ActiveInHierarchy()) {
        CollectLayers(root, inside, roles.backwards);
    } else {
        m_layers.assign({{0, &root, {}}});
        SearchLayers(root, inside, roles.backwards);
    }
    for (const Layer& layer : m_layers) WalkNode(*layer.node, layer.context, true);
}

void SceneWalk::CollectLayers(Node& root, const Context& inside, bool backwards) {
    // Few nodes have an override that is live: each is found from its own node up, rather than by looking at every
    // node below the root. One is a layer of its own where it and every node between it and the root are active (and
    // not passed over), with the groups of those between applied; those of one order keep the order in which they are
    // drawn.
    m_found.clear();
    m_steps.clear();
    for (SortingOverride* sorting : SortingOverride::Live()) {
        if (!sorting->Enabled() || sorting->IsLocal()) continue;
        Node* const node = sorting->GetNode();
        if (!node || node == &root) continue;
        m_path.clear();
        bool under = false;
        for (Node* at = node; at; at = at->Parent()) {
            if (at == &root) {
                under = true;
                break;
            }
            if (!at->ActiveSelf()) break;
            m_path.push_back(at);
        }
        if (!under || Roles(*node).sorting != sorting) continue;
        if (m_passesOver && std::ranges::any_of(m_path, [&](const Node* at) { return PassesOver(*at); })) continue;
        // From the root down: where each stands among its siblings in draw order, and the groups above the layer.
        const std::size_t firstStep = m_steps.size();
        Context context = inside;
        bool backwardsAbove = backwards;
        for (auto at = m_path.rbegin(); at != m_path.rend(); ++at) {
            const Node& parent = *(*at)->Parent();
            const int index = (*at)->SiblingIndex();
            m_steps.push_back(backwardsAbove ? parent.ChildCount() - 1 - index : index);
            if (*at == node) break;
            const Roles roles(**at);
            roles.ApplyGroup(context);
            backwardsAbove = roles.backwards;
        }
        m_found.push_back({{sorting->Order(), node, context}, firstStep, m_steps.size()});
    }
    // Within an order, an override's subtree is drawn after its own node and before its next sibling's, which is the
    // order of their steps from the root, compared one by one, a shorter run first.
    const auto steps = [&](const Found& found) {
        return std::span<const int>(m_steps).subspan(found.firstStep, found.endStep - found.firstStep);
    };
    std::ranges::sort(m_found, [&](const Found& a, const Found& b) {
        if (a.layer.order != b.layer.order) return a.layer.order < b.layer.order;
        return std::ranges::lexicographical_compare(steps(a), steps(b));
    });
    // The root is drawn before the layers of its own order, 0, and after those below it.
    m_layers.clear();
    bool rootPlaced = false;
    for (const Found& found : m_found) {
        if (!rootPlaced && found.layer.order >= 0) {
            m_layers.push_back({0, &root, {}});
            rootPlaced = true;
        }
        m_layers.push_back(found.layer);
    }
    if (!rootPlaced) m_layers.push_back({0, &root, {}});
}

void SceneWalk::SearchLayers(Node& node, const Context& context, bool backwards) {
    for (int i = 0; i < node.ChildCount(); ++i) {
        Node* child = node.Children()[InDrawOrder(node, backwards, i)];
        if (!child->ActiveSelf() || (m_passesOver && PassesOver(*child))) continue;
        // Each node's roles are found once, for its own layer and for its children's.
        const Roles roles(*child);
        if (const SortingOverride* sorting = roles.sorting; sorting && !sorting->IsLocal()) {
            const auto place = std::ranges::upper_bound(m_layers, sorting->Order(), {}, &Layer::order);
            m_layers.insert(place, {sorting->Order(), child, context});
        }
        if (child->ChildCount() > 0) {
            Context inside = context;
            roles.ApplyGroup(inside);
            SearchLayers(*child, inside, roles.backwards);
        }
    }
}

void SceneWalk::WalkNode(Node& node, Context context, bool isLayer, bool cullsRows) {
    const Roles roles(node);
    if (roles.sorting && !isLayer) {
        if (!roles.sorting->IsLocal()) return;
        if (m_groups > 0) {
            m_lifted.push_back({roles.sorting->Order(), &node, context});
            return;
        }
    }
    if (&node != m_unfaded) roles.ApplyGroup(context);

    const bool masks = roles.mask && roles.graphic && context.maskDepth < kStencilBits;
    if (roles.graphic) Visit(*roles.graphic, context, !masks || roles.mask->ShowsGraphic());

    Context inner = context;
    if (roles.rectMask) inner.clip = Intersection(context.clip, roles.rectMask->CanvasClip());
    if (masks) {
        const int bit = 1 << inner.maskDepth++;
        inner.stencil.tested |= bit;
        if (!roles.mask->IsInverse()) inner.stencil.expected |= bit;
        EnterMask(*roles.graphic, context);
    }
    const std::size_t firstLifted = m_lifted.size();
    if (roles.sortingGroup) ++m_groups;
    // By index, since building a mesh may add a child.
    for (int i = 0; i < node.ChildCount(); ++i) {
        Node* child = node.Children()[InDrawOrder(node, roles.backwards, i)];
        if (!child->ActiveSelf() || (cullsRows && FarOutside(*child, inner.clip))) continue;
        if (m_passesOver && PassesOver(*child)) continue;
        WalkNode(*child, inner, false, roles.scroll && child == roles.scroll->Content());
    }
    if (roles.sortingGroup) {
        WalkLifted(firstLifted, inner);
        --m_groups;
    }
    if (masks) LeaveMask(*roles.graphic, context);
}

void SceneWalk::WalkLifted(std::size_t first, const Context& inner) {
    std::stable_sort(m_lifted.begin() + first, m_lifted.end(),
                     [](const Layer& a, const Layer& b) { return a.order < b.order; });
    // Those that the lifted subtrees hold come after them. By index, since walking may add some.
    for (std::size_t i = first; i < m_lifted.size(); ++i) {
        Layer lifted = m_lifted[i];
        // The masks inside the group have been left by now.
        lifted.context.stencil = inner.stencil;
        lifted.context.maskDepth = inner.maskDepth;
        WalkNode(*lifted.node, lifted.context, true);
    }
    m_lifted.resize(first);
}

StencilState SceneWalk::StencilFor(const Graphic& graphic, const Context& context) {
    if (!graphic.IsMaskable()) return {};
    StencilState stencil = context.stencil;
    if (graphic.DrawsOutsideMask() && context.maskDepth > 0) stencil.expected ^= 1 << (context.maskDepth - 1);
    return stencil;
}
