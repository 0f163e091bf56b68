#include "framework/services/pools/zDBSpr.h"

#include <algorithm>

#include "engine/scene/Screens.h"
#include "engine/ui/Image.h"
#include "engine/ui/SortingOverride.h"
#include "framework/services/G.h"
#include "framework/services/pools/zPrefabs.h"

namespace {

constexpr const char* kEmptyTemplate = "Prefabs/empty";

}  // namespace

void zDBSpr::addAtlas(SpriteAtlasPtr atlas) {
    if (atlas && std::ranges::count(m_listAtlas, atlas) == 0) m_listAtlas.push_back(std::move(atlas));
}

zObjSprite zDBSpr::getObjSprite(const std::string& name) {
    if (!m_lnkSpr.isName(name)) m_lnkSpr.add(name, Look(name));
    return m_lnkSpr.find(name);
}

zObjSprite zDBSpr::Look(const std::string& name) const {
    for (auto atlas = m_listAtlas.rbegin(); atlas != m_listAtlas.rend(); ++atlas) {
        if (SpritePtr sprite = (*atlas)->GetSprite(name)) return {kEmptyTemplate, std::move(sprite)};
    }
    const Ref<Node> sample = Screens::Exists(name) ? Screens::InstantiateInactive(name) : nullptr;
    if (!sample) return {kEmptyTemplate, Sprite::Find(name)};
    const Ref<Image> image = sample->GetComponent<Image>();
    zObjSprite entry{"Prefabs/" + name, image ? image->GetSprite() : nullptr};
    sample->DestroyNow();
    return entry;
}

Ref<Node> zDBSpr::newSprite(Node* parent, const std::string& name, float x, float y) {
    const Ref<Node> node = zPrefabs::Instantiate(getObjSprite(name).gobj, parent);
    setImage(node, name);
    node->SetName(name);
    node->SetLocalPosition({x, y});
    node->SetActive(true);
    return node;
}

Ref<Node> zDBSpr::newImage(Node* parent, const std::string& name, float x, float y) {
    const Ref<Node> node = Node::Create(name, parent);
    node->AddComponent<Image>()->SetRaycastTarget(false);
    setImage(node, name);
    node->SetLocalPosition({x, y});
    return node;
}

void zDBSpr::setImage(Node* node, const std::string& image) {
    const Ref<Image> target = node ? node->GetComponent<Image>() : nullptr;
    if (!target) return;
    target->SetSprite(getSprite(image));
    node->SetSize(target->GetSprite() ? target->GetSprite()->size : Vec2{});
}

zLayer::zLayer(Node* parent, std::string name)
    : gameObject(Node::Create(std::move(name), parent)), m_lnkDBSpr(G::dbSpr) {}

Ref<Node> zLayer::newSprite(const std::string& name, float x, float y) {
    const auto free = std::find_if(m_listObject.rbegin(), m_listObject.rend(),
                                   [](const Ref<Node>& node) { return node && !node->ActiveSelf(); });
    Ref<Node> node;
    if (free != m_listObject.rend()) {
        node = *free;
        setSprite(node, name);
        node->GetOrAddComponent<Image>()->SetColor(Color::White());
        node->SetRotation(0);
        node->SetScale(1);
    } else {
        m_nOrderNo = 0;
        node = m_listObject.emplace_back(m_lnkDBSpr->newSprite(gameObject, name, 0, 0));
    }
    node->SetName(name);
    node->SetLocalPosition({x, y});
    node->SetActive(true);
    node->GetOrAddComponent<SortingOverride>()->SetOrder(m_nOrderNo++);
    return node;
}
