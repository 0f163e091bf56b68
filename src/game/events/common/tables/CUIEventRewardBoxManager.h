#pragma once

#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "framework/foundation/cells/nvItem.h"

class TableRow;

/// A row of "event_reward_box": what an event's reward box holds.
struct CUIEventRewarBox {
    std::string Key;
    nvEncrypt xType;
    /// Draws from the linked table as the box opens.
    nvEncrypt xNum;
    /// What the box always gives.
    std::vector<nvItemPtr> xItems;
    nvEncrypt xLinkRate, xLinkRateLv;

    /// The weighted table to draw from; empty for none.
    std::string GetLinkRate() const;
    int GetLinkRateLv(int fallback) const { return xLinkRateLv.AsInt() >= 1 ? xLinkRateLv.AsInt() : fallback; }
    /// The level at which an opening box draws, and so the level whose odds its contents show.
    int DrawLevel() const { return GetLinkRateLv(1); }
};

/// The boxes by key: the event's name, "/" and the box's id.
class CUIEventRewardBoxManager {
public:
    static constexpr const char* kTable = "event_reward_box";

    /// A second row of a key is left out, with a warning; the first stays.
    explicit CUIEventRewardBoxManager(const std::vector<TableRow>& rows);

    bool IsRewardItem(std::string_view key) const { return GetRewardItem(key) != nullptr; }
    const CUIEventRewarBox* GetRewardItem(std::string_view key) const;

private:
    OrderedMap<std::string, CUIEventRewarBox> m_dicBox;
};
