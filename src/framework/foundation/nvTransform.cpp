#include "framework/foundation/nvTransform.h"

#include <algorithm>

#include "engine/core/Strings.h"
#include "engine/scene/Stage.h"

namespace {

enum class Walk { Backward, Forward };

/// Gives the match that the walk met last.
template <class Test>
Ref<Node> ShowMatching(Node* container, Walk walk, Test matches) {
    if (!container) return nullptr;
    std::vector<Ref<Node>> children = container->ChildrenSnapshot();
    if (walk == Walk::Backward) std::ranges::reverse(children);
    Ref<Node> found;
    for (const Ref<Node>& child : children) {
        if (!child) continue;
        const bool shown = matches(child->Name());
        if (shown) found = child;
        child->SetActive(shown);
    }
    return found;
}

float WorldRotation(const Node* node) {
    return node ? node->Rotation() + WorldRotation(node->Parent()) : 0;
}

void SetWorldRotation(Node& node, float degrees) {
    node.SetRotation(degrees - WorldRotation(node.Parent()));
}

}  // namespace

REGISTER_COMPONENT(NodeTag, Component);

void NodeTag::Describe(Schema<NodeTag>& schema) {
    schema.Field("Tag", &NodeTag::Tag);
}

Ref<Node> nvTransform::AllHideChilds(Node* container, std::string_view allow) {
    return ShowMatching(container, Walk::Backward,
                        [&](std::string_view name) { return !allow.empty() && name.starts_with(allow); });
}

Ref<Node> nvTransform::AllHideChildsIndexOf(Node* container, std::string_view allow) {
    return ShowMatching(container, Walk::Backward,
                        [&](std::string_view name) { return Strings::Contains(name, allow); });
}

Ref<Node> nvTransform::AllHideChildsMatch(Node* container, std::string_view allow) {
    return ShowMatching(container, Walk::Backward,
                        [&](std::string_view name) { return !allow.empty() && name == allow; });
}

Ref<Node> nvTransform::AllHideChildsStartsWith(Node* container, std::string_view allow, std::string_view fallback) {
    for (const std::string_view prefix : {allow, fallback}) {
        if (prefix.empty()) continue;
        const auto matches = [&](std::string_view name) { return name.starts_with(prefix); };
        if (const Ref<Node> found = ShowMatching(container, Walk::Forward, matches)) return found;
    }
    return nullptr;
}

void nvTransform::Destroy(Node& node, bool immediate) {
    immediate ? node.DestroyNow() : node.Destroy();
}

void nvTransform::AllDestroyChilds(Node* container, bool immediate, std::string_view filter) {
    if (!container) return;
    const std::vector<std::string> parts = Strings::Split(filter, '|');
    const std::vector<Ref<Node>> children = container->ChildrenSnapshot();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        const auto inName = [&](const std::string& part) { return Strings::Contains((*child)->Name(), part); };
        if (*child && std::ranges::any_of(parts, inName)) Destroy(**child, immediate);
    }
}

void nvTransform::AllDestroyTags(std::string_view tag) {
    const auto tagged = Stage::Current().Root()->GetComponentsInChildren<NodeTag>();
    for (auto mark = tagged.rbegin(); mark != tagged.rend(); ++mark) {
        if ((*mark)->Tag == tag) (*mark)->GetNode()->Destroy();
    }
}

Ref<Node> nvTransform::GetOrNewChild(Node* container, int index, Node* prefab) {
    if (!container) return nullptr;
    if (index < container->ChildCount()) return container->Child(index);
    const Node* pattern = prefab ? prefab : container->Child(0).Get();
    return pattern ? pattern->Clone(container) : nullptr;
}

void nvTransform::CopyRectTransformValues(const Node* source, Node* target) {
    if (!source || !target) return Log::Error("Source or Target RectTransform is null!");
    target->SetScale(source->Scale());
    target->SetTurn(source->Turn());
    target->SetAnchors(source->AnchorMin(), source->AnchorMax());
    target->SetAnchoredPosition(source->AnchoredPosition());
    target->SetSizeDelta(source->SizeDelta());
    target->SetPivot(source->Pivot());
    SetWorldRotation(*target, WorldRotation(source));
}

void nvTransform::CopyWorldTransform(const Node* source, Node* target) {
    if (!source || !target) return Log::Warning("Source or Target RectTransform is null.");
    const Vec2 scale = source->WorldScale();
    const Vec2 inherited = target->Parent()->WorldScale();
    target->SetPosition(source->Position());
    SetWorldRotation(*target, WorldRotation(source));
    if (inherited.x != 0 && inherited.y != 0) target->SetScale({scale.x / inherited.x, scale.y / inherited.y});
}
