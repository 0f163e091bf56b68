#pragma once

#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

/// Copies of one template under one parent. A hidden copy is free, and is handed out again before a new one is made.
class zPrefabPool {
public:
    zPrefabPool() = default;
    /// The template is the screen file that `path` ends in; with no path it is `prefab`, or else the parent's first
    /// child, which is hidden and with `self` becomes the first copy. `count` copies are made in advance.
    zPrefabPool(Node* parent, std::string_view path, Node* prefab = nullptr, int count = 0, bool self = false);
    /// Does nothing to a pool that has been set up.
    void init(Node* parent, std::string_view path, Node* prefab = nullptr, int count = 0, bool self = false);

    /// A copy, put at a place in world units. With `find`, the latest copy that shows is taken again if it has that
    /// name.
    Ref<Node> NewPrefab(float x = 0, float y = 0, std::string_view name = {}, bool find = false, bool show = true);
    void allHide();
    /// Makes hidden copies until there are `count` in all, at most `most` of them now; tells how many it made.
    int Reserve(int count, int most = std::numeric_limits<int>::max());
    /// Hidden and shown.
    int getCount() const { return static_cast<int>(m_listPrefab.size()); }
    const std::vector<Ref<Node>>& Instances() const { return m_listPrefab; }

private:
    Ref<Node> Latest(bool shown) const;
    Ref<Node> MakeCopy();

    bool m_ready = false;
    Ref<Node> m_parent;
    std::vector<Ref<Node>> m_listPrefab;
    Ref<Node> m_prefabObj;
    std::string m_path;
};

/// A pool for each template of a folder.
class zPrefabPoolDB {
public:
    zPrefabPoolDB(Node* parent, std::string path) : m_parent(parent), m_path(std::move(path)) {}

    Ref<Node> newPrefab(const std::string& id, float x, float y, std::string_view name = {});
    void allHide();

private:
    Ref<Node> m_parent;
    std::map<std::string, zPrefabPool> m_dicPrefabDB;
    std::string m_path;
};

/// A pool that is set up in a screen file. With no `Prefab`, the first child of `List` is the template.
class nvPrefabPoolMng : public Component {
public:
    static void Describe(Schema<nvPrefabPoolMng>& schema);

    Ref<Node> NewPrefab() { return Pool().NewPrefab(); }
    void Clear() { Pool().allHide(); }

    Ref<Node> List;
    Ref<Node> Prefab;

protected:
    void Awake() override { Pool(); }

private:
    zPrefabPool& Pool();

    zPrefabPool m_prefab;
};
