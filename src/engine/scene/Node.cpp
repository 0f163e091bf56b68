#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/KnownCast.h"
#include "engine/scene/NodeBuilder.h"
#include "engine/scene/Stage.h"

Node::Node(std::string name) : m_name(std::move(name)) {}

Node::~Node() {
    for (Node* child : m_children) delete child;
    for (Component* component : m_components) delete component;
}

Ref<Node> Node::Create(std::string name, Node* parent) {
    return NodeBuilder::Wake(NodeBuilder::AddNode(std::move(name), parent));
}

Ref<Node> Node::Clone(Node* parent) const {
    return NodeBuilder::Wake(NodeBuilder::Copy(*this, parent));
}

void Node::Destroy() {
    Stage::Current().m_doomedNodes.push_back(this);
}

void Node::DestroyNow() {
    if (!IsAlive() || std::exchange(m_dying, true)) return;
    RefreshActivity();
    for (const Ref<Component>& component : GetComponentsInChildren<Component>(Inactive::Include)) {
        if (component) component->EndLife();
    }
    if (!IsAlive()) return;  // A callback destroyed an ancestor, which took this node along.

    RetireSubtree();
    Stage::Current().m_graveyard.emplace_back(this);
    if (Node* parent = std::exchange(m_parent, nullptr)) {
        std::erase(parent->m_children, this);
        parent->Notify(&Component::OnChildrenChanged);
    }
}

void Node::RetireSubtree() {
    for (Component* component : m_components) component->Retire();
    for (Node* child : m_children) child->RetireSubtree();
    Retire();
}

void Node::MakePersistent() {
    m_persistent = true;
    if (m_parent != Stage::Current().Root()) SetParent(nullptr);
}

std::string Node::Path() const {
    return m_parent && m_parent->m_parent ? m_parent->Path() + "/" + m_name : m_name;
}

void Node::SetActive(bool active) {
    if (std::exchange(m_activeSelf, active) == active) return;
    if (active) StaleHitBox();
    RefreshActivity();
    if (m_parent) m_parent->Notify(&Component::OnChildrenChanged);
}

namespace {

/// The lists of the components that a change of activity reaches, kept for the next change: a window that opens
/// reaches hundreds. A callback may change activity again inside the change, which takes another list.
class AffectedLists {
public:
    std::vector<Ref<Component>> Take() {
        if (m_spare.empty()) return {};
        std::vector<Ref<Component>> list = std::move(m_spare.back());
        m_spare.pop_back();
        return list;
    }
    void Give(std::vector<Ref<Component>> list) {
        list.clear();
        if (m_spare.size() < kKept && list.capacity() <= kLongest) m_spare.push_back(std::move(list));
    }

private:
    // Kept small: a window reaches some hundreds, a whole scene that loads thousands.
    static constexpr std::size_t kKept = 2, kLongest = 2048;
    std::vector<std::vector<Ref<Component>>> m_spare;
};

AffectedLists g_affectedLists;

}  // namespace

// All the flags change before the first callback, which may change them again.
void Node::RefreshActivity() {
    std::vector<Ref<Component>> affected = g_affectedLists.Take();
    MarkActivity(affected);
    if (!m_activeInHierarchy) {
        for (const Ref<Component>& component : affected) {
            if (component) component->StopAllRoutines();
        }
    }
    for (const Ref<Component>& component : affected) {
        if (component) component->RefreshLife();
    }
    g_affectedLists.Give(std::move(affected));
}

void Node::MarkActivity(std::vector<Ref<Component>>& affected) {
    const bool active = m_activeSelf && !m_dying && (!m_parent || m_parent->m_activeInHierarchy);
    if (std::exchange(m_activeInHierarchy, active) == active) return;
    affected.insert(affected.end(), m_components.begin(), m_components.end());
    for (Node* child : m_children) child->MarkActivity(affected);
}

void Node::Notify(void (Component::*hook)()) {
    for (size_t i = 0; m_activeInHierarchy && i < m_components.size(); ++i) {
        Component* component = m_components[i];
        if (component->m_awoken) Guarded(component, [&] { (component->*hook)(); });
    }
}

void Node::NotifySubtree(void (Component::*hook)()) {
    Notify(hook);
    for (size_t i = 0; m_activeInHierarchy && i < m_children.size(); ++i) m_children[i]->NotifySubtree(hook);
}

void Node::SetParent(Node* parent, bool keepWorldPlacement) {
    if (!parent) parent = Stage::Current().Root();
    if (m_dying || !IsAlive() || parent == m_parent) return;
    if (!parent->IsAlive() || parent->IsUnder(this)) {
        throw std::logic_error(fmt::format("{} cannot go under {}", Path(), parent->Path()));
    }

    const Vec2 position = CanvasPosition(), scale = WorldScale(), size = m_size;
    Node* former = std::exchange(m_parent, parent);
    std::erase(former->m_children, this);
    parent->m_children.push_back(this);
    RefreshRect();
    if (keepWorldPlacement) {
        const Vec2 outer = parent->WorldScale();
        if (outer.x != 0 && outer.y != 0) SetScale({scale.x / outer.x, scale.y / outer.y});
        for (const Node* node = former; node; node = node->m_parent) m_rotation += node->m_rotation;
        for (const Node* node = parent; node; node = node->m_parent) m_rotation -= node->m_rotation;
        InvalidateTransform();
        SetSize(size);
        SetCanvasPosition(position);
    }

    RefreshActivity();
    NotifySubtree(&Component::OnParentChanged);
    former->Notify(&Component::OnChildrenChanged);
    parent->Notify(&Component::OnChildrenChanged);
}

Ref<Node> Node::Child(int index) const {
    return index >= 0 && index < ChildCount() ? m_children[index] : nullptr;
}

Ref<Node> Node::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    for (Node* child : m_children) {
        if (child->m_name != path.substr(0, slash)) continue;
        if (slash == path.npos) return child;
        if (const Ref<Node> found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Ref<Node> Node::FindDeep(std::string_view name) const {
    for (Node* child : m_children) {
        if (child->m_name == name) return child;
        if (const Ref<Node> found = child->FindDeep(name)) return found;
    }
    return nullptr;
}

bool Node::IsUnder(const Node* ancestor) const {
    return this == ancestor || (m_parent && m_parent->IsUnder(ancestor));
}

int Node::SiblingIndex() const {
    return m_parent ? static_cast<int>(std::ranges::find(m_parent->m_children, this) - m_parent->m_children.begin())
                    : 0;
}

void Node::SetSiblingIndex(int index) {
    if (!m_parent) return;
    index = Clamp(index, 0, m_parent->ChildCount() - 1);
    auto& siblings = m_parent->m_children;
    if (siblings[index] == this) return;
    std::erase(siblings, this);
    siblings.insert(siblings.begin() + index, this);
    m_parent->Notify(&Component::OnChildrenChanged);
}

void Node::SetAsLastSibling() {
    if (m_parent) SetSiblingIndex(m_parent->ChildCount() - 1);
}

void Node::Attach(Component* component) {
    NodeBuilder::AddComponent(*this, component);
    StaleHitBox();
    component->RefreshLife();
}

void* Node::FindComponent(Caster cast) const {
    for (Component* component : m_components) {
        if (void* found = KnownCast(cast, component)) return found;
    }
    return nullptr;
}

void* Node::FindInChildren(Caster cast, Inactive inactive) const {
    if (void* found = FindComponent(cast)) return found;
    for (const Node* child : m_children) {
        if (inactive == Inactive::Skip && !child->m_activeInHierarchy) continue;
        if (void* found = child->FindInChildren(cast, inactive)) return found;
    }
    return nullptr;
}

void* Node::FindInParents(Caster cast) const {
    void* found = FindComponent(cast);
    return found || !m_parent ? found : m_parent->FindInParents(cast);
}

void Node::CollectInChildren(Caster cast, Inactive inactive, std::vector<void*>& found) const {
    for (Component* component : m_components) {
        if (void* match = KnownCast(cast, component)) found.push_back(match);
    }
    for (const Node* child : m_children) {
        if (inactive == Inactive::Include || child->m_activeInHierarchy)
            child->CollectInChildren(cast, inactive, found);
    }
}

bool Node::SendMessage(std::string_view name, const std::any& argument) {
    bool heard = false;
    for (size_t i = 0; IsAlive() && i < m_components.size(); ++i) {
        heard |= m_components[i]->GetComponentType().Call(*m_components[i], name, argument);
    }
    return heard;
}

bool Node::BroadcastMessage(std::string_view name, const std::any& argument) {
    bool heard = SendMessage(name, argument);
    for (const Ref<Node>& child : ChildrenSnapshot()) {
        if (child && child->m_activeInHierarchy) heard |= child->BroadcastMessage(name, argument);
    }
    return heard;
}
