#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "framework/services/pools/zPrefabPool.h"

class Image;
class Label;
class nvUIEventMain;
struct Sprite;

/// The small counter of the event's currency on the reward finish screen; it counts up by one as each icon lands.
class nvUIEventItemPanel : public Component {
public:
    static void Describe(Schema<nvUIEventItemPanel>& schema);

    void Init(nvUIEventMain* main);
    /// Flies n icons from the position.
    void AddItem(int n, Vec2 position, std::shared_ptr<const Sprite> sprite);
    void Hide() { SetActive(false); }
    int Count() const { return m_nNum; }

private:
    void ShowCount();

    Ref<Node> ItemPosition;
    Ref<Image> ItemImage;
    Ref<Node> EffectList, ItemFlyPerfab;
    Ref<Label> NumText;

    zPrefabPool m_poolItemFlyEffect;
    int m_nNum = 0;
};
