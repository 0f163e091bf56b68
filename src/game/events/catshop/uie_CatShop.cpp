#include "game/events/catshop/uie_CatShop.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/nvTransform.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/text/nvInteger.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/uie_btn_detail.h"

REGISTER_COMPONENT(uie_CatShop, nvUIEventPlay);
REGISTER_COMPONENT(uie_CatShop_box, Component);

void uie_CatShop::Describe(Schema<uie_CatShop>& schema) {
    schema.Field("_itemNumText", &uie_CatShop::_itemNumText)
        .Field("BoxList", &uie_CatShop::BoxList)
        .Handler("OnClickOpenGameplay", &uie_CatShop::OnClickOpenGameplay);
}

void uie_CatShop::UIEvent_Create() {
    inst = this;
    for (const Ref<Node>& child : BoxList->ChildrenSnapshot()) child->SetActive(false);
    const auto rivet = nvRivetMng::inst();
    if (!rivet) return;
    int n = 0;
    for (const auto& [id, row] : rivet->GetObjectArray(kTable).Members()) {
        const Ref<uie_CatShop_box> box = nvTransform::GetOrNewComponent<uie_CatShop_box>(BoxList, n++);
        if (box)
            box->Init(this, nvRivetMng::JSONToItem(row["item"], 0, true),
                      nvRivetMng::JSONToItem(row["payment"], 0, true));
    }
}

bool uie_CatShop::Check() const {
    const int64_t timer = emain ? emain->GetTimer() : 0;
    return timer != 0 && !nvDateTime::IsExpired(timer);
}

void uie_CatShop::UIEvent_Open() {
    if (!Check()) {
        hide();
        return;
    }
    emain->OnChangeItem.Unsubscribe(this);
    emain->OnChangeItem.Subscribe(this, &uie_CatShop::OnChangeItem);
    RefreshItemNumText();
}

void uie_CatShop::UIEvent_Close() {
    if (!emain) return;
    emain->OnChangeItem.Unsubscribe(this);
    if (emain->IsFinish()) Finish();
}

void uie_CatShop::RefreshItemNumText() {
    _itemNumText->SetText(nvInteger::ToComma(emain ? emain->GetItem() : 0));
}

void uie_CatShop::OnChangeItem(int added, int total) {
    RefreshItemNumText();
}

void uie_CatShop::BuyBox(uie_CatShop_box& box) {
    if (!emain || !box.GetItem() || !box.GetPayment()) return;
    if (!emain->UseItem(box.GetPayment()->xNum.AsInt(), true)) return;
    emain->PlayClickSound();
    if (const auto center = nvUIEventCenter::inst()) center->OpenUIEventRewardCeremony(EventName, box.GetItem());
}

void uie_CatShop::OnClickOpenGameplay() {
    if (emain) emain->OnClickOpenGamePlay();
}

// ---- A box

void uie_CatShop_box::Describe(Schema<uie_CatShop_box>& schema) {
    schema.Field("BoxImage", &uie_CatShop_box::BoxImage)
        .Field("NumText", &uie_CatShop_box::NumText)
        .Optional("ItemInfo", &uie_CatShop_box::ItemInfo)
        .Handler("OnClickBuyBox", &uie_CatShop_box::OnClickBuyBox);
}

void uie_CatShop_box::Init(uie_CatShop* parent, const nvItemPtr& item, const nvItemPtr& payment) {
    m_parent = parent;
    m_xItem = item;
    m_xPayment = payment;
    SetActive(true);
    NumText->SetText(payment ? payment->xNum.AsString() : "0");
    const std::string id = item ? item->ToString() : std::string();
    BoxImage->SetSprite(parent->GetSprite(id, false));
    if (ItemInfo) ItemInfo->Check(parent->EventName + "/" + id);
}

void uie_CatShop_box::OnClickBuyBox() {
    if (const auto shop = uie_CatShop::inst) shop->BuyBox(*this);
}
