#include "game/events/common/uie_btn_detail.h"

#include "engine/scene/Schema.h"
#include "game/events/common/info/Panel_ItemInfoInBox.h"
#include "game/events/common/nvUIEventCenter.h"

REGISTER_COMPONENT(uie_btn_detail, Component);

void uie_btn_detail::Describe(Schema<uie_btn_detail>& schema) {
    schema.Field("IsSimple", &uie_btn_detail::IsSimple)
        .Optional("ItemPos", &uie_btn_detail::ItemPos)
        .Field("ArrowRatio", &uie_btn_detail::ArrowRatio)
        .Handler("OnClickItemInfo", &uie_btn_detail::OnClickItemInfo);
}

void uie_btn_detail::Check(const std::string& itemId, std::vector<nvItemPtr> items) {
    m_sItem = itemId;
    m_arrItemList = std::move(items);
    const auto center = nvUIEventCenter::inst();
    SetActive(center && (!m_arrItemList.empty() || center->IsItemInfo(m_sItem)));
}

void uie_btn_detail::OnClickItemInfo() {
    if (m_sItem.empty()) return;
    Node* anchor = !IsSimple ? nullptr : ItemPos ? ItemPos.Get() : GetNode();
    Panel_ItemInfoInBox::NextArrowRatio = IsSimple ? ArrowRatio : -1;
    // Copies: the window may bind this very button to another item.
    nvUIEventCenter::inst()->OpenItemInfo(std::string(m_sItem), anchor, std::vector(m_arrItemList));
    Panel_ItemInfoInBox::NextArrowRatio = -1;
}
