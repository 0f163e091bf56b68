#pragma once

#include <string>

#include "engine/scene/Component.h"

/// Puts a subtree together while it sleeps, so that no component wakes before all the fields are set. Private to the
/// scene.
class NodeBuilder {
public:
    static Node& AddNode(std::string name, Node* parent);
    /// The node takes ownership.
    static void AddComponent(Node& node, Component* component);
    static void SetFlag(Node& node, bool active) { node.m_activeSelf = active; }
    static void SetFlag(Component& component, bool enabled) { component.m_enabled = enabled; }
    static Node& Copy(const Node& source, Node* parent);
    /// Null if the subtree destroyed itself on waking.
    static Ref<Node> Wake(Node& root);

private:
    using Copies = std::vector<std::pair<Component*, Component*>>;
    static Node& CopyStructure(const Node& source, Node* parent, CloneMap& map, Copies& copies);
};
