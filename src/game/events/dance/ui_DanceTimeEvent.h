#pragma once

#include <vector>

#include "game/shell/GamePopup.h"

class DanceLvItem;
class nvHourTimer;
struct CDanceTime;

/// The screen "DanceTimeEvent": dance time's missions with their progress, and the record of those claimed.
class ui_DanceTimeEvent : public GamePopup {
public:
    static void Describe(Schema<ui_DanceTimeEvent>& schema);

    /// Shows at once on the board. In the town it waits a moment, and gives way to any other popup.
    void Open();
    void onOpen() override { Open(); }

    /// The notes collected.
    int GetNum() const;
    bool IsRewarded(int level) const;
    int GetListNum() const { return static_cast<int>(m_listDanceLvItem.size()); }
    int GetRewardedNum() const;
    int GetMaxNum() const;
    /// Claims a mission. The last claim ends the event.
    void SetReward(int level);

private:
    void BindRows();
    void onShow();
    void OnClickGoMerge();

    Ref<Node> DanceLvItemPrefab, DanceLvList, ReadyButton;
    Ref<nvHourTimer> EventTimer;

    const CDanceTime* m_cDanceTime = nullptr;
    std::vector<Ref<DanceLvItem>> m_listDanceLvItem;
};

/// The screen "DanceTimeEventEnd": says that dance time is over for today.
class ui_DanceTimeEventEnd : public GamePopup {
public:
    void Open() { show(); }
};
