#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/scene/Component.h"
#include "framework/foundation/cells/nvItem.h"

/// A row of reward slots filled from item lists, cut down to the events that are running at each refresh.
class nvUIEventSlotItemGroup : public Component {
public:
    static void Describe(Schema<nvUIEventSlotItemGroup>& schema);

    /// With a need item, "item_uievent" stands for that item.
    void SetSlotItems(const std::string& needItem, const std::vector<Json>& lists);
    void Refresh();
    const std::vector<nvItemPtr>& GetItemList() const { return m_listItems; }

private:
    std::vector<nvItemPtr> m_listSource, m_listItems;
    bool m_bHasSource = false;
};

/// A marker that templates may carry.
class nvUIEventType : public Component {
public:
    static void Describe(Schema<nvUIEventType>& schema) {}
};
