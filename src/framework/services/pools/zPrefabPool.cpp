#include "framework/services/pools/zPrefabPool.h"

#include "framework/services/pools/zPrefabs.h"

zPrefabPool::zPrefabPool(Node* parent, std::string_view path, Node* prefab, int count, bool self) {
    init(parent, path, prefab, count, self);
}

void zPrefabPool::init(Node* parent, std::string_view path, Node* prefab, int count, bool self) {
    if (std::exchange(m_ready, true)) return;
    m_parent = parent;
    m_path = path;
    if (path.empty()) {
        m_prefabObj = prefab ? prefab : parent->Child(0).Get();
        m_prefabObj->SetActive(false);
        if (self) m_listPrefab.push_back(m_prefabObj);
    }
    for (int i = 0; i < count; ++i) MakeCopy()->SetActive(false);
}

Ref<Node> zPrefabPool::MakeCopy() {
    const Ref<Node> copy = m_path.empty() ? m_prefabObj->Clone(m_parent) : zPrefabs::Instantiate(m_path, m_parent);
    copy->SetRotation(0);
    m_listPrefab.push_back(copy);
    return copy;
}

Ref<Node> zPrefabPool::Latest(bool shown) const {
    for (auto node = m_listPrefab.rbegin(); node != m_listPrefab.rend(); ++node) {
        if (*node && (*node)->ActiveSelf() == shown) return *node;
    }
    return nullptr;
}

Ref<Node> zPrefabPool::NewPrefab(float x, float y, std::string_view name, bool find, bool show) {
    Ref<Node> node = find && !name.empty() ? Latest(true) : nullptr;
    if (!node || node->Name() != name) node = Latest(false);
    if (!node) node = MakeCopy();
    if (!name.empty()) node->SetName(std::string(name));
    node->SetActive(show);
    node->SetPosition({x, y});
    return node;
}

int zPrefabPool::Reserve(int count, int most) {
    if (!m_ready) return 0;
    int made = 0;
    for (; getCount() < count && made < most; ++made) MakeCopy()->SetActive(false);
    return made;
}

void zPrefabPool::allHide() {
    // By index: a copy that is hidden may ask the pool for another.
    for (int i = getCount() - 1; i >= 0; --i) SetActiveIfAny(m_listPrefab[i], false);
}

Ref<Node> zPrefabPoolDB::newPrefab(const std::string& id, float x, float y, std::string_view name) {
    return m_dicPrefabDB.try_emplace(id, m_parent, m_path + "/" + id).first->second.NewPrefab(x, y, name);
}

void zPrefabPoolDB::allHide() {
    for (auto& [id, pool] : m_dicPrefabDB) pool.allHide();
}

REGISTER_COMPONENT(nvPrefabPoolMng, Component);

void nvPrefabPoolMng::Describe(Schema<nvPrefabPoolMng>& schema) {
    schema.Optional("List", &nvPrefabPoolMng::List).Optional("Prefab", &nvPrefabPoolMng::Prefab);
}

zPrefabPool& nvPrefabPoolMng::Pool() {
    if (!List) List = GetNode();
    m_prefab.init(List, {}, Prefab, 0, !Prefab);
    return m_prefab;
}
