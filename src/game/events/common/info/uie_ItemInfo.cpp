#include "game/events/common/info/uie_ItemInfo.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/nvTransform.h"
#include "framework/foundation/random/nvProbability.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/text/nvInteger.h"
#include "game/events/common/info/Panel_ItemInfoInBox.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/tables/CUIEventRewardBoxManager.h"
#include "game/events/common/uie_btn_detail.h"

REGISTER_COMPONENT(uie_ItemInfo, zViewBehaviour);
REGISTER_COMPONENT(uie_ChestRateInfoSlot, Component);
REGISTER_COMPONENT(uie_Item, Component);

namespace {
/// What a box always gives reads as this in place of a chance.
std::string FixedRate() {
    return nvLangMng::GetText("BOOK_RATE_BONUS");
}
}  // namespace

void uie_ItemInfo::Describe(Schema<uie_ItemInfo>& schema) {
    schema.Field("IconImage", &uie_ItemInfo::IconImage)
        .Field("UIEventItemImage", &uie_ItemInfo::UIEventItemImage)
        .Field("NameText", &uie_ItemInfo::NameText)
        .Field("_itemHelpText", &uie_ItemInfo::_itemHelpText)
        .Field("ChestRateInfoList", &uie_ItemInfo::ChestRateInfoList)
        .Field("ChestRateInfoText", &uie_ItemInfo::ChestRateInfoText)
        .Field("ChestRateInfoGroup", &uie_ItemInfo::ChestRateInfoGroup)
        .Optional("SimpleItemInfoBox", &uie_ItemInfo::SimpleItemInfoBox)
        .Handler("OnClose", &uie_ItemInfo::OnClose)
        .Handler("OnBackKeyClicked", &uie_ItemInfo::OnBackKeyClicked)
        .Handler("OpenItemInfo", &uie_ItemInfo::OpenItemInfo)
        .Handler("CloseItemInfo", &uie_ItemInfo::CloseItemInfo);
}

void uie_ItemInfo::OpenItemInfo(const nvUIEventItemInfoRequest& request) {
    *request.Opened = Open(request.ItemId, request.Anchor, request.Items);
}

bool uie_ItemInfo::Open(const std::string& item, Node* position, const std::vector<nvItemPtr>& list) {
    _itemHelpText->SetActive(false);
    const auto center = nvUIEventCenter::inst();
    if (!center) return false;
    std::vector<nvItemPtr> contents = list;
    if (!list.empty()) {
        m_cRewardBox = nullptr;
    } else if (center->IsEventItem(item)) {
        ShowEventItem(item);
        return true;
    } else {
        m_cRewardBox = center->GetEventRewardItem(item);
        if (!m_cRewardBox) return center->OpenEventItemCustomInfo(item);
        contents = center->RemoveNotPlayCardPacks(m_cRewardBox->xItems);
    }
    m_sItem = item;
    if (SimpleItemInfoBox && position) {
        SimpleItemInfoBox->SetBoxPanel(contents, position, nullptr, nvUIEBoxPanelDirection::Auto, -1);
        return true;
    }
    ShowBox(item, contents);
    return true;
}

void uie_ItemInfo::ShowEventItem(const std::string& item) {
    const auto center = nvUIEventCenter::inst();
    show();
    ChestRateInfoGroup->SetActive(false);
    IconImage->SetActive(false);
    UIEventItemImage->SetActive(true);
    UIEventItemImage->SetSprite(center->GetSprite(item));
    std::string title = nvLangMng::GetText("UIE_ITEM_" + item);
    const std::string event = center->GetEventNameByItem(item);
    if (!event.empty()) title = Format(nvLangMng::GetText("TEXT_ASIDE"), nvLangMng::GetText("UIE_" + event), title);
    NameText->SetText(title);
    _itemHelpText->SetActive(true);
    _itemHelpText->SetText(nvLangMng::GetText("UIE_ITEM_HELP_" + item));
}

void uie_ItemInfo::ShowBox(const std::string& item, const std::vector<nvItemPtr>& list) {
    const auto center = nvUIEventCenter::inst();
    show();
    const std::string shortId = nvUIEventCenterCommon::GetBareItemID(item);
    ChestRateInfoGroup->SetActive(false);
    UIEventItemImage->SetActive(false);
    IconImage->SetActive(true);
    IconImage->SetSprite(center->GetSprite(shortId));
    IconImage->SetNativeSize();
    NameText->SetText(nvLangMng::GetText("UIE_ITEM_" + shortId));
    refreshChestBoxRateSlot(list);
}

std::string uie_ItemInfo::RateText(int weight, int total) {
    const double percent = total > 0 ? static_cast<double>(weight) / total * 100 : 0;
    return nvInteger::ToPercent(Format(percent < 0.01 ? "{0:0.####}" : "{0:0.##}", percent));
}

void uie_ItemInfo::refreshChestBoxRateSlot(const std::vector<nvItemPtr>& list) {
    for (const Ref<Node>& row : ChestRateInfoList->ChildrenSnapshot()) row->SetActive(false);
    int row = 0;
    for (const nvItemPtr& item : list) {
        const auto slot = nvTransform::GetOrNewComponent<uie_ChestRateInfoSlot>(ChestRateInfoList, row++);
        if (slot) slot->Set(this, item->ToString(), FixedRate(), item->xNum.AsInt());
    }
    const auto rivet = nvRivetMng::inst();
    const std::string table = m_cRewardBox ? m_cRewardBox->GetLinkRate() : std::string();
    const auto rates = rivet && !table.empty() ? rivet->GetRateList(table, m_cRewardBox->GetLinkRateLv(kBoxDrawLevel))
                                               : std::vector<nvProbabilityItemPtr>{};
    if (rates.empty()) {
        ChestRateInfoText->SetText("");
        ChestRateInfoGroup->SetActive(true);
        return;
    }
    int total = 0;
    for (const nvProbabilityItemPtr& rate : rates) total += rate->nPercent;
    std::vector<std::string> lines;
    for (const nvProbabilityItemPtr& rate : rates) {
        const std::string id =
            rate->nReLotteryLv > 0 ? Format("{0}_{1}", rate->sItem, rate->nReLotteryLv) : rate->sItem;
        const auto slot = nvTransform::GetOrNewComponent<uie_ChestRateInfoSlot>(ChestRateInfoList, row++);
        const std::optional<std::string> line =
            slot ? slot->Set(this, id, RateText(rate->nPercent, total), rate->nNum) : std::nullopt;
        lines.push_back(line.value_or(""));
    }
    std::string text = "- " + Format(nvLangMng::GetText("BOOK_RATE_HELP"), m_cRewardBox->xNum.AsInt());
    if (!m_cRewardBox->xItems.empty()) text += " + " + FixedRate();
    ChestRateInfoText->SetText(text + "\n" + Strings::Join(", ", lines));
    ChestRateInfoGroup->SetActive(true);
}

void uie_ItemInfo::Close() {
    if (SimpleItemInfoBox && SimpleItemInfoBox->isVisible()) return SimpleItemInfoBox->HidePanel();
    if (isVisible()) hide();
}

void uie_ItemInfo::OnClose() {
    if (const auto center = nvUIEventCenter::inst()) center->PlaySound("click");
    Close();
}

// ---- A line of contents

void uie_ChestRateInfoSlot::Describe(Schema<uie_ChestRateInfoSlot>& schema) {
    schema.Optional("InfoImage", &uie_ChestRateInfoSlot::InfoImage)
        .Field("IconImage", &uie_ChestRateInfoSlot::IconImage)
        .Field("MaxImage", &uie_ChestRateInfoSlot::MaxImage)
        .Field("NameText", &uie_ChestRateInfoSlot::NameText)
        .Field("RateText", &uie_ChestRateInfoSlot::RateText)
        .Field("LvText", &uie_ChestRateInfoSlot::LvText)
        .Field("NumBox", &uie_ChestRateInfoSlot::NumBox)
        .Field("NumText", &uie_ChestRateInfoSlot::NumText)
        .Handler("OnClickOpenItemInfo", &uie_ChestRateInfoSlot::OnClickOpenItemInfo);
}

std::optional<std::string> uie_ChestRateInfoSlot::Set(uie_ItemInfo* window, const std::string& id,
                                                      const std::string& rate, int count) {
    m_uieItemInfo = window;
    const auto center = nvUIEventCenter::inst();
    const std::optional<nvUIEventItemInfo> info = center ? center->GetItemInfo(id) : std::nullopt;
    if (!info) return std::nullopt;
    m_sID = id;
    SetActive(true);
    const std::string name = center->GetItemName(id);
    NameText->SetText(name);
    LvText->SetActive(info->Lv > 0);
    LvText->SetText(nvLangMng::LevelText(info->Lv));
    IconImage->SetSprite(center->GetSprite(id));
    NumBox->SetActive(count > 1);
    NumText->SetText(nvInteger::ToComma(count));
    MaxImage->SetActive(info->IsMaxLv);
    RateText->SetText(rate);
    if (InfoImage) InfoImage->SetActive(info->IsInfo);
    return (info->Lv >= 1 ? Format(nvLangMng::GetText("TEXT_ASIDE"), name, nvLangMng::LevelText(info->Lv)) : name) +
           " " + rate;
}

void uie_ChestRateInfoSlot::OnClickOpenItemInfo() {
    if (!InfoImage || !InfoImage->ActiveSelf()) return;
    if (const auto center = nvUIEventCenter::inst()) center->OpenItemInfo(m_sID);
}
