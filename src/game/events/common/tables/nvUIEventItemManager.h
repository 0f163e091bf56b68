#pragma once

#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "framework/foundation/cells/nvEncrypt.h"

class TableRow;

/// A row of "uie_item": an item that belongs to an event.
struct nvUIEventItem {
    /// "uie_item" for an event's currency, "uie_cardpack" for an album's card pack.
    nvEncrypt xType;
    nvEncrypt xEvent;
    /// It has an info popup while its event's main is live.
    bool IsInfo = false;
    /// It may stand in shop and reward lists that are filtered for the running events.
    bool IsBuy = false;
};

/// The event items, by id. Every answer is empty or false for an id without a row.
class nvUIEventItemManager {
public:
    static constexpr const char* kTable = "uie_item";

    nvUIEventItemManager() = default;
    explicit nvUIEventItemManager(const std::vector<TableRow>& rows);

    static bool IsEventItemType(std::string_view type) { return type == "uie_item"; }
    static bool IsCardAlbumCardPack(std::string_view type) { return type == "uie_cardpack"; }

    bool IsEventItem(std::string_view id) const;
    const nvUIEventItem* GetEventItem(std::string_view id) const { return m_dicItem.Find(id); }
    bool IsBuyItem(std::string_view id) const;
    std::string GetEventName(std::string_view id) const;
    std::string GetItemType(std::string_view id) const;
    /// The currency of the event: the last "uie_item" row that names it.
    std::string GetEventItemIDByNeedItem(std::string_view event) const;
    std::vector<std::string> Ids() const { return m_dicItem.Keys(); }

private:
    OrderedMap<std::string, nvUIEventItem> m_dicItem;
    OrderedMap<std::string, std::string> m_dicEventToItemID;
};
