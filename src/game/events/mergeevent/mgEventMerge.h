#pragma once

#include <string>

#include "game/orders/BarTile.h"

class Image;
class Label;
class nvGauge;
class nvHourTimer;
class nvItemFlyEffect;
class nvUIEventSlotItem;
struct CEventMerge;

/// The tile of the merge event. It gathers the event pieces that merges drop, opens the event's board, and pays the
/// final reward.
class mgEventMerge : public BarTile {
public:
    static void Describe(Schema<mgEventMerge>& schema);

    void CheckQuest();
    void Refresh();
    /// Counts a merge towards the next drop.
    void CheckAddItem(Vec2 position, int mergeValue);
    /// Ignored while the tile is hidden.
    void AddItem(const std::string& id, Vec2 position, int count);
    /// The next check sets the tile up anew.
    void Reset() { m_cPrevEventMerge = nullptr; }

private:
    void SetUpEvent();
    std::string FinalRewardId() const;
    bool HasBonus() const;
    void RefreshReward();
    void RefreshCounter();
    void SetMissionsDone(int done);
    void PayFinalReward();
    void OnCompleteAddItem();
    void OnClickOpenEventMerge();

    Ref<nvGauge> GaugeBar;
    Ref<Node> EffectGroup, NewImage;
    Ref<Label> NumText;
    Ref<Image> RewardImage, EventColor;
    Ref<nvUIEventSlotItem> RewardBonusItem;
    Ref<nvHourTimer> EndTimer;
    Ref<nvItemFlyEffect> m_cItemFlyEffect;

    const CEventMerge* m_cEventMerge = nullptr;
    const CEventMerge* m_cPrevEventMerge = nullptr;
    int m_nReward = 0, m_nMaxMission = 0;
    /// The merge value that is left until the next drop.
    int m_nRateItem = -1;
    bool m_created = false;
};
