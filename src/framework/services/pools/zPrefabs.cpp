#include "framework/services/pools/zPrefabs.h"

#include "engine/scene/Screens.h"
#include "engine/ui/Image.h"

std::string zPrefabs::FindTemplate(std::string_view path) {
    const std::string_view name = path.substr(path.rfind('/') + 1);
    return std::string(Screens::Exists(name) ? name : "");
}

Ref<Node> zPrefabs::Instantiate(std::string_view path, Node* parent) {
    const std::string screen = FindTemplate(path);
    if (const Ref<Node> copy = screen.empty() ? nullptr : Screens::Instantiate(screen, parent)) return copy;
    const Ref<Node> empty = Node::Create("empty", parent);
    empty->SetSize({});
    empty->AddComponent<Image>()->SetRaycastTarget(false);
    return empty;
}

std::string zPrefabs::getSprite(const std::string& name) const {
    const std::string path = m_sDir + "/" + name;
    return FindTemplate(path).empty() ? m_sDir + "/empty" : path;
}

Ref<Node> zPrefabs::NewPrefab(Node* parent, const std::string& name, float x, float y) {
    const Ref<Node> copy = Instantiate(getSprite(name), parent ? parent : m_tfGroup.Get());
    copy->SetPosition({x, y});
    copy->SetRotation(0);
    copy->SetActive(false);
    m_listPrefabs.push_back(copy);
    return copy;
}

void zPrefabs::AllDestroy() {
    for (; !m_listPrefabs.empty(); m_listPrefabs.pop_back()) {
        if (m_listPrefabs.back()) m_listPrefabs.back()->Destroy();
    }
}
