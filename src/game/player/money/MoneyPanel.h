#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "framework/foundation/cells/nvItem.h"
#include "game/player/RewardHold.h"

class MoneyCookie;
class MoneyDiamond;
class MoneyEnergy;
class MoneyEventEnergy;
class MoneyGold;
class btnInventory;
class btnUIEventItem;

/// A screen's top bar: it sends each reward to the counter or button that shows it. There are two roads. `Add` grants
/// and shows together; `Grant` grants now, and `AddPaid` shows that later. Positions are in world units.
///
/// Any counter may be absent: its rewards are then granted with no animation. Stars do not pass through here.
class MoneyPanel : public Component {
public:
    struct GrantResult {
        void Merge(const GrantResult& other);

        /// In order, and with instant-draw chests replaced by what they gave.
        std::vector<nvItemPtr> listGranted;
        std::vector<RewardHold::HandlePtr> listHold;
    };

    static void Describe(Schema<MoneyPanel>& schema);

    /// With `bPaid` the reward is only shown.
    void Add(const std::string& sItem, int nNum, Vec2 vec3Pos, int nMultiply = 1, bool bPaid = false);
    /// An item with the attribute "S" belongs to the merge event, and is counted there unseen.
    void Add(const nvItemPtr& xItem, Vec2 vec3Pos, int nMultiply = 1, bool bPaid = false);
    /// Makes ahead, at most `most` now, the icons that a counter would fly for the item; tells how many it made.
    int Ready(const nvItemPtr& xItem, int most);
    /// Flies what was granted, and hands its holds over to the counters.
    void AddPaid(const GrantResult& cGrant, Vec2 vec3Pos);
    /// Takes away every counter's floating numbers, as when what they rose from is replaced.
    void HideNumbers();

    /// With `bHold` the counters keep their old values until `AddPaid`, or for `fHoldExpire` seconds.
    static GrantResult Grant(const std::string& sItem, int nNum, int nMultiply = 1, bool bHold = false,
                             float fHoldExpire = RewardHold::DEFAULT_EXPIRE);
    static GrantResult Grant(const nvItemPtr& xItem, int nMultiply = 1, bool bHold = false,
                             float fHoldExpire = RewardHold::DEFAULT_EXPIRE);
    /// Boxes and card packs, which are granted when they are opened.
    static bool IsDeferredReward(const std::string& sItem);

    Ref<MoneyEventEnergy> EventEnergy;
    Ref<MoneyEnergy> Energy;
    Ref<MoneyGold> Gold;
    Ref<MoneyDiamond> Diamond;
    Ref<MoneyCookie> Cookie;
    Ref<btnInventory> Inventory;
    Ref<btnUIEventItem> UIEventItem;

private:
    bool OnCallBackItem(int nCode);
};
