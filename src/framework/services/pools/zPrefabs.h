#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

/// Makes hidden copies of a folder's templates, and destroys them together.
class zPrefabs {
public:
    /// The screen file that a path such as "Prefabs/coin" ends in, or "" when there is none.
    static std::string FindTemplate(std::string_view path);
    /// A copy of that screen, or an empty node with an image that shows nothing.
    static Ref<Node> Instantiate(std::string_view path, Node* parent);

    zPrefabs(Node* group, std::string folder) : m_sDir(std::move(folder)), m_tfGroup(group) {}

    /// The template of that name, or else the folder's "empty".
    std::string getSprite(const std::string& name) const;
    /// The place is in world units. With no parent the copy goes under the group.
    Ref<Node> NewPrefab(Node* parent, const std::string& name, float x, float y);
    Ref<Node> NewPrefab(const std::string& name, float x, float y) { return NewPrefab(nullptr, name, x, y); }
    void AllDestroy();

private:
    std::string m_sDir;
    std::vector<Ref<Node>> m_listPrefabs;
    Ref<Node> m_tfGroup;
};
