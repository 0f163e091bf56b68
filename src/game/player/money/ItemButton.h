#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/services/pools/zPrefabPool.h"
#include "game/player/RewardHold.h"
#include "game/player/money/SlideAway.h"

struct Sprite;

/// A button of the top bar that receives items as flying icons, one icon an item. An item list is lines of "id=count".
class ItemButton : public Component {
public:
    /// Hears false when the first icon of a line lands, and may refuse that line by answering false; hears true after
    /// the last icon of all.
    using Landing = std::function<bool(bool)>;

    static void Describe(Schema<ItemButton>& schema);
    ~ItemButton() override;

    /// Grants the items, unless `bPaid`, and flies them from a place in world units.
    void AddItem(Vec2 from, Node* target, const std::string& sItemList, bool bInsert, Landing callback,
                 int nMultiply = 1, float fSpeed = 1, bool bPaid = false);
    void AddItem(Vec2 from, const std::string& sItemList, Landing callback = {}, int nMultiply = 1,
                 bool bPaid = false) {
        AddItem(from, GetNode(), sItemList, false, std::move(callback), nMultiply, 1, bPaid);
    }
    /// The same, to the front of the reward inventory.
    void InsertItem(Vec2 from, const std::string& sItemList, Landing callback = {}, int nMultiply = 1,
                    bool bPaid = false) {
        AddItem(from, GetNode(), sItemList, true, std::move(callback), nMultiply, 1, bPaid);
    }
    /// A pulse, for an item that arrived with no flight.
    void AddEffect();

protected:
    explicit ItemButton(float iconScale);

    virtual void onCreate();
    virtual void Refresh() = 0;
    /// Holds `count` of the item and, unless `bPaid`, grants it.
    virtual RewardHold::HandlePtr Receive(const std::string& id, int count, bool bInsert, bool bPaid) = 0;
    virtual std::shared_ptr<const Sprite> SpriteOf(const std::string& id) const = 0;
    virtual Node* TargetOf(const std::string& id, Node* given) const { return given; }
    virtual void OnAllLanded() {}

    void OnEnable() override;
    void OnDisable() override;

    Ref<Node> ItemGroup;
    bool m_bCreate = false;

private:
    struct Delivery;
    struct Line;

    void OnClickInventory();
    void Land(Delivery& delivery, Line& line, int iconNumber, Node* icon);
    SlideAway Slider() const { return {ItemGroup, -100}; }

    Ref<Node> ItemPrefab;
    Ref<Node> PrefabGroup;
    bool IsAutoHide = false;

    float m_iconScale;
    Vec2 m_vecPlaySize{1, 1};
    zPrefabPool m_prefabItem;
    int m_nRefHideCnt = 0;
};
