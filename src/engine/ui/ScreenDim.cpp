#include "engine/ui/ScreenDim.h"

#include <algorithm>

#include "engine/render/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/SortingOverride.h"

REGISTER_COMPONENT(ScreenDim, Component);

namespace {

// Below this the dim is as good as clear, as one that only catches taps is.
constexpr float kLeastAlpha = 0.01f;
// The frames after the one in which its entrance starts it clear that a dim covers as it fades in, as clear as it is.
constexpr std::int64_t kFramesFadingIn = 2;

int Depth(const Node* node) {
    int depth = 0;
    for (; node->Parent(); node = node->Parent()) ++depth;
    return depth;
}

/// Whether `dim` is drawn after `node`, and after all of its subtree, without being one of its ancestors. Asked each
/// frame by whatever may rest, so it walks the tree without making anything.
bool DrawnAfter(const Node& dim, const Node& node) {
    const int dimOrder = SortingOverride::OrderOf(dim), nodeOrder = SortingOverride::OrderOf(node);
    if (dimOrder != nodeOrder) return dimOrder > nodeOrder;
    const Node* a = &dim;
    const Node* b = &node;
    int aDepth = Depth(a), bDepth = Depth(b);
    for (; aDepth > bDepth; --aDepth) a = a->Parent();
    for (; bDepth > aDepth; --bDepth) b = b->Parent();
    // One holds the other.
    if (a == b) return false;
    while (a->Parent() != b->Parent()) {
        a = a->Parent();
        b = b->Parent();
    }
    // They lie on different stages.
    if (!a->Parent()) return false;
    return a->SiblingIndex() > b->SiblingIndex();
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
    m_fadesInAt.reset();
    std::erase_if(Live(), [this](const Ref<ScreenDim>& dim) { return !dim || dim.Get() == this; });
}

void ScreenDim::FadesIn() {
    m_fadesInAt = Time::FrameCount();
}

bool ScreenDim::Shows() const {
    if (!IsActiveAndEnabled()) return false;
    const Ref<Graphic> graphic = GetComponent<Graphic>();
    if (!graphic || graphic->DrawColor().a >= kLeastAlpha) return true;
    // An entrance that starts its fade a frame late, or one that never brings it to show, has it cover no longer.
    return m_fadesInAt && Time::FrameCount() <= *m_fadesInAt + kFramesFadingIn;
}

bool ScreenDim::Over(const Node& node) {
    std::vector<Ref<ScreenDim>>& live = Live();
    std::erase_if(live, [](const Ref<ScreenDim>& dim) { return !dim; });
    return std::ranges::any_of(
        live, [&](const Ref<ScreenDim>& dim) { return dim->Shows() && DrawnAfter(*dim->GetNode(), node); });
}
