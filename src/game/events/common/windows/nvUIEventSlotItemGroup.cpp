#include "game/events/common/windows/nvUIEventSlotItemGroup.h"

#include "framework/foundation/nvTransform.h"
#include "framework/online/server/nvRivetMng.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/nvUIEventSlotItem.h"

REGISTER_COMPONENT(nvUIEventSlotItemGroup, Component);
REGISTER_COMPONENT(nvUIEventType, Component);

namespace {
/// In a package's lists, the event's own currency.
constexpr std::string_view kEventCurrency = "item_uievent";
}  // namespace

void nvUIEventSlotItemGroup::Describe(Schema<nvUIEventSlotItemGroup>& schema) {}

void nvUIEventSlotItemGroup::SetSlotItems(const std::string& needItem, const std::vector<Json>& lists) {
    m_listSource = nvRivetMng::JSONToItemArray(lists);
    if (!needItem.empty())
        for (const nvItemPtr& item : m_listSource)
            if (item->ToString() == kEventCurrency) item->xID = nvEncrypt(needItem);
    m_bHasSource = true;
    Refresh();
}

void nvUIEventSlotItemGroup::Refresh() {
    if (!m_bHasSource) return;
    const auto center = nvUIEventCenter::inst();
    m_listItems = center ? center->FilterEventItems(m_listSource, false) : m_listSource;
    nvTransform::RecycleChilds<nvUIEventSlotItem>(
        GetNode(), m_listItems, [](nvUIEventSlotItem& slot, const nvItemPtr& item) { slot.Init(item); });
}
