#pragma once

#include <string>
#include <vector>

#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Node.h"
#include "framework/foundation/pools/zLnkHash.h"

/// A sprite, and the path of the template that shows it.
struct zObjSprite {
    std::string gobj;
    SpritePtr spr;
};

/// Sprites by name. Every answer is remembered, also that a name is unknown.
class zDBSpr {
public:
    explicit zDBSpr(int buckets = 13) : m_lnkSpr(buckets) {}

    void addAtlas(SpriteAtlasPtr atlas);
    /// Looks in the added atlases, the latest first, then for a template "Prefabs/" + name, then among all packaged
    /// sprites. An unknown name gives the empty template and no sprite.
    zObjSprite getObjSprite(const std::string& name);
    SpritePtr getSprite(const std::string& name) { return getObjSprite(name).spr; }

    /// A copy of the sprite's template, at a local position.
    Ref<Node> newSprite(Node* parent, const std::string& name, float x, float y);
    /// A plain image of the sprite that the pointer passes through, at a local position.
    Ref<Node> newImage(Node* parent, const std::string& name, float x, float y);
    /// Gives the image on a node, or on its child, the sprite and the sprite's size.
    void setImage(Node* node, const std::string& image);
    void setImage(Node* parent, const std::string& child, const std::string& image) {
        setImage(parent->Find(child), image);
    }

private:
    zObjSprite Look(const std::string& name) const;

    zLnkHash<zObjSprite> m_lnkSpr;
    std::vector<SpriteAtlasPtr> m_listAtlas;
};

/// A node that draws sprites in the order in which they are asked for, using hidden ones again.
class zLayer {
public:
    zLayer(Node* parent, std::string name);

    void addAtlas(SpriteAtlasPtr atlas) { m_lnkDBSpr->addAtlas(std::move(atlas)); }
    Ref<Node> newSprite(const std::string& name, float x, float y);
    SpritePtr getSprite(const std::string& name) { return m_lnkDBSpr->getSprite(name); }
    void setSprite(Node* node, const std::string& name) { m_lnkDBSpr->setImage(node, name); }
    int getCount() const { return static_cast<int>(m_listObject.size()); }

    const Ref<Node> gameObject;

private:
    std::vector<Ref<Node>> m_listObject;
    int m_nOrderNo = 0;
    std::shared_ptr<zDBSpr> m_lnkDBSpr;
};
