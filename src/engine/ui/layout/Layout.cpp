#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

#include "engine/scene/KnownCast.h"
#include "engine/scene/Stage.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace {

/// The questions that the layout asks of a component's type.
template <class Kind>
constexpr int kKindQuestion = -1;
template <>
constexpr int kKindQuestion<LayoutController> = 0;
template <>
constexpr int kKindQuestion<LayoutSource> = 1;
template <>
constexpr int kKindQuestion<LayoutGroup> = 2;

/// The component as a `Kind`, which it is or is not by its type alone. Most of the components that a layout passes
/// are not, and a cast from one base across to another is dearest where it fails, as it then searches all the bases
/// of the type: what each component is is found once.
template <class Kind>
Kind* As(Component* component) {
    constexpr int question = kKindQuestion<Kind>;
    static_assert(question >= 0 && question < Component::kKindQuestions);
    if (const std::optional<bool> known = component->KnownKind(question)) {
        return *known ? KnownCastTo<Kind>(component) : nullptr;
    }
    Kind* kind = KnownCastTo<Kind>(component);
    component->RememberKind(question, kind != nullptr);
    return kind;
}

template <class Kind>
bool HasLive(const Node& node) {
    return std::any_of(node.Components().begin(), node.Components().end(),
                       [](Component* component) { return component->IsActiveAndEnabled() && As<Kind>(component); });
}

/// `hidden` arranges a part of the scene that does not show as it will be arranged once it shows: with the
/// controllers that are enabled on the nodes that will be active.
void Arrange(Node& node, Axis axis, bool hidden = false) {
    for (const auto step : {&LayoutController::FitSelf, &LayoutController::ArrangeChildren}) {
        for (size_t i = 0; i < node.Components().size(); ++i) {
            Component* component = node.Components()[i];
            if (!(hidden ? component->Enabled() : component->IsActiveAndEnabled())) continue;
            if (auto* controller = As<LayoutController>(component)) (controller->*step)(axis);
        }
    }
    // By index: a component that hears of its new size may add children.
    for (size_t i = 0; i < node.Children().size(); ++i) {
        if (Node* child = node.Children()[i]; child->ActiveSelf()) Arrange(*child, axis, hidden);
    }
}

/// The outermost nodes whose layouts are out of date.
class LayoutSystem : public StageSystem {
public:
    void Tick(Phase phase) override {
        if (phase == Phase::Layout) Flush();
    }

    void Mark(Node& root, bool evenWhileRebuilding = false) {
        if (!evenWhileRebuilding && m_rebuilding && root.IsUnder(m_rebuilding)) return;
        if (std::none_of(m_dirty.begin(), m_dirty.end(), [&](const Node* dirty) { return dirty == &root; })) {
            m_dirty.push_back(&root);
        }
    }

    void Rebuild(Node& root) {
        if (!root.ActiveInHierarchy()) return;
        std::erase_if(m_dirty, [&](const Node* dirty) { return !dirty || dirty->IsUnder(&root); });
        const Ref<Node> outer = std::exchange(m_rebuilding, &root);
        Guarded(&root, [&] {
            Arrange(root, Axis::Horizontal);
            Arrange(root, Axis::Vertical);
        });
        m_rebuilding = outer;
    }

    void Flush() {
        // Layouts that keep disturbing each other are left for the next frame.
        for (size_t budget = m_dirty.size() * 2 + 16; budget > 0 && !m_dirty.empty(); --budget) {
            Node* root = m_dirty.front();
            m_dirty.erase(m_dirty.begin());
            if (root) Rebuild(*root);
        }
    }

private:
    std::vector<Ref<Node>> m_dirty;
    Ref<Node> m_rebuilding;
};

/// For each of the three values, the opinion of the highest priority from `lowestPriority` up.
LayoutSize Opinions(Node& node, Axis axis, int lowestPriority) {
    constexpr float LayoutSize::* kValues[] = {&LayoutSize::min, &LayoutSize::preferred, &LayoutSize::flexible};
    LayoutSize result;
    int ranks[] = {INT_MIN, INT_MIN, INT_MIN};
    for (Component* component : node.Components()) {
        auto* source = component->Enabled() ? As<LayoutSource>(component) : nullptr;
        if (!source || source->LayoutPriority() < lowestPriority) continue;
        const LayoutSize opinion = source->Measure(axis);
        for (int i = 0; i < 3; ++i) {
            if (opinion.*kValues[i] < 0 || source->LayoutPriority() < ranks[i]) continue;
            result.*kValues[i] = opinion.*kValues[i];
            ranks[i] = source->LayoutPriority();
        }
    }
    return result;
}

LayoutSize Complete(LayoutSize size, const Node& node, Axis axis) {
    const bool stretched = Layout::IsStretched(node, axis);
    if (size.flexible < 0) size.flexible = stretched ? 1 : 0;
    if (size.preferred < 0) {
        // The present length of a flexible node is the last layout's result, not its wish.
        size.preferred = size.flexible > 0 ? 0 : node.Size()[static_cast<int>(axis)];
        if (size.min < 0) size.min = size.preferred;
    }
    size.min = std::max(size.min, 0.f);
    size.preferred = std::max(size.preferred, size.min);
    return size;
}

}  // namespace

namespace Layout {

void MarkDirty(Node& node) {
    if (!node.ActiveInHierarchy()) return;
    Node* root = &node;
    while (root->Parent() && HasLive<LayoutGroup>(*root->Parent())) root = root->Parent();
    if (root != &node || HasLive<LayoutController>(node)) Stage::System<LayoutSystem>().Mark(*root);
}

void MarkDirtyAgain(Node& node) {
    if (!node.ActiveInHierarchy()) return;
    Node* root = &node;
    while (root->Parent() && HasLive<LayoutGroup>(*root->Parent())) root = root->Parent();
    if (root != &node || HasLive<LayoutController>(node)) Stage::System<LayoutSystem>().Mark(*root, true);
}

void Rebuild(Node& node) {
    Stage::System<LayoutSystem>().Rebuild(node);
}

void Flush() {
    Stage::System<LayoutSystem>().Flush();
}

void RebuildHidden(Node& node) {
    if (node.ActiveInHierarchy()) return Rebuild(node);
    Guarded(&node, [&] {
        Arrange(node, Axis::Horizontal, true);
        Arrange(node, Axis::Vertical, true);
    });
}

LayoutSize Measure(Node& node, Axis axis) {
    if (node.HasAutoSize(static_cast<int>(axis))) return MeasureContents(node, axis);
    if (IsStretched(node, axis)) return Complete(Opinions(node, axis, LayoutGroup::kPriority), node, axis);
    return Complete(Opinions(node, axis, LayoutElement::kPriority), node, axis);
}

LayoutSize MeasureContents(Node& node, Axis axis) {
    return Complete(Opinions(node, axis, INT_MIN), node, axis);
}

bool IsStretched(const Node& node, Axis axis) {
    return node.AnchorMin()[static_cast<int>(axis)] != node.AnchorMax()[static_cast<int>(axis)];
}

void SetLength(Node& node, Axis axis, float length) {
    Vec2 size = node.Size();
    if (std::exchange(size[static_cast<int>(axis)], length) != length) node.SetSize(size);
}

}  // namespace Layout
