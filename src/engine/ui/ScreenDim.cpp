#include "engine/ui/ScreenDim.h"

#include <algorithm>

#include "engine/render/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/ui/SortingOverride.h"

REGISTER_COMPONENT(ScreenDim, Component);

namespace {

// Below this the dim is as good as clear, as one that only catches taps is.
constexpr float kLeastAlpha = 0.01f;

/// The node and its ancestors, the root first.
std::vector<const Node*> PathTo(const Node& node) {
    std::vector<const Node*> path;
    for (const Node* at = &node; at; at = at->Parent()) path.push_back(at);
    std::ranges::reverse(path);
    return path;
}

/// Whether `dim` is drawn after `node`, and after all of its subtree, without being one of its ancestors.
bool DrawnAfter(const Node& dim, const Node& node) {
    const int dimOrder = SortingOverride::OrderOf(dim), nodeOrder = SortingOverride::OrderOf(node);
    if (dimOrder != nodeOrder) return dimOrder > nodeOrder;
    const std::vector<const Node*> dimPath = PathTo(dim), nodePath = PathTo(node);
    std::size_t shared = 0;
    while (shared < dimPath.size() && shared < nodePath.size() && dimPath[shared] == nodePath[shared]) ++shared;
    // One holds the other, or they lie on different stages.
    if (shared == 0 || shared == dimPath.size() || shared == nodePath.size()) return false;
    return dimPath[shared]->SiblingIndex() > nodePath[shared]->SiblingIndex();
}

}  // namespace

std::vector<Ref<ScreenDim>>& ScreenDim::Live() {
    static std::vector<Ref<ScreenDim>> live;
    return live;
}

void ScreenDim::OnEnable() {
    Live().push_back(Ref<ScreenDim>(this));
}

void ScreenDim::OnDisable() {
    std::erase_if(Live(), [this](const Ref<ScreenDim>& dim) { return !dim || dim.Get() == this; });
}

bool ScreenDim::Shows() const {
    if (!IsActiveAndEnabled()) return false;
    const Ref<Graphic> graphic = GetComponent<Graphic>();
    return !graphic || graphic->DrawColor().a >= kLeastAlpha;
}

bool ScreenDim::Over(const Node& node) {
    std::vector<Ref<ScreenDim>>& live = Live();
    std::erase_if(live, [](const Ref<ScreenDim>& dim) { return !dim; });
    return std::ranges::any_of(
        live, [&](const Ref<ScreenDim>& dim) { return dim->Shows() && DrawnAfter(*dim->GetNode(), node); });
}
