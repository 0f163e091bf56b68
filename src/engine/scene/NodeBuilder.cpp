#include "engine/scene/NodeBuilder.h"

#include "engine/scene/Stage.h"

Node& NodeBuilder::AddNode(std::string name, Node* parent) {
    Node* node = new Node(std::move(name));
    node->m_parent = parent ? parent : Stage::Current().Root();
    node->m_parent->m_children.push_back(node);
    node->StaleHitBox();
    return *node;
}

void NodeBuilder::AddComponent(Node& node, Component* component) {
    component->m_node = &node;
    node.m_components.push_back(component);
}

Node& NodeBuilder::Copy(const Node& source, Node* parent) {
    CloneMap map;
    Copies copies;
    Node& root = CopyStructure(source, parent, map, copies);
    for (const auto& [from, to] : copies) {
        for (const ComponentType* type = &from->GetComponentType(); type; type = type->Base()) {
            type->Own().Copy(type->registration.self(to), type->registration.self(from), map);
        }
    }
    return root;
}

Node& NodeBuilder::CopyStructure(const Node& source, Node* parent, CloneMap& map, Copies& copies) {
    // Taken first: the copy may be going under its own source.
    const std::vector<Node*> children = source.m_children;
    Node& copy = AddNode(source.m_name, parent);
    map[&source] = &copy;
    map[&copy] = &copy;
    copy.m_activeSelf = source.m_activeSelf;
    copy.m_anchorMin = source.m_anchorMin;
    copy.m_anchorMax = source.m_anchorMax;
    copy.m_pivot = source.m_pivot;
    copy.m_anchoredPosition = source.m_anchoredPosition;
    copy.m_sizeDelta = source.m_sizeDelta;
    for (const int axis : {0, 1}) copy.m_autoSize[axis] = source.m_autoSize[axis];
    copy.m_scale = source.m_scale;
    copy.m_turn = source.m_turn;
    copy.m_rotation = source.m_rotation;
    copy.RefreshRect();

    for (Component* component : source.m_components) {
        const ComponentType::Registration& type = component->GetComponentType().registration;
        if (type.type != typeid(*component) || !type.create) continue;  // Unregistered: whoever added it adds it again.
        Component* twin = type.create();
        twin->m_enabled = component->m_enabled;
        AddComponent(copy, twin);
        map[component] = twin;
        copies.emplace_back(component, twin);
    }
    for (const Node* child : children) {
        if (!map.contains(child)) CopyStructure(*child, &copy, map, copies);
    }
    return copy;
}

Ref<Node> NodeBuilder::Wake(Node& root) {
    const Ref<Node> woken = &root;
    Node* parent = root.m_parent;
    root.RefreshActivity();
    parent->Notify(&Component::OnChildrenChanged);
    return woken;
}
