#include "game/events/common/windows/nvUIEventPackage.h"

#include "engine/ui/Label.h"
#include "framework/online/purchases/nvIAPMng.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/events/common/nvUIEvent.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/nvUIEventMain.h"
#include "game/events/common/nvUIEventSlotItem.h"
#include "game/events/common/windows/nvUIEventSlotItemGroup.h"

REGISTER_COMPONENT(nvUIEventPackage, zViewBehaviour);

namespace {
constexpr const char* kPackageTable = "uie_package";
constexpr float kLoadingAlpha = 0.85f;
constexpr float kLoadingTimeOut = 10;
}  // namespace

void nvUIEventPackage::Describe(Schema<nvUIEventPackage>& schema) {
    schema.Field("BuyText", &nvUIEventPackage::BuyText)
        .Optional("EventTimer", &nvUIEventPackage::EventTimer)
        .Optional("BackgroundImage", &nvUIEventPackage::BackgroundImage)
        .Handler("OnClickBuyPackage", &nvUIEventPackage::OnClickBuyPackage)
        .Handler("OnClose", &nvUIEventPackage::OnClose)
        .Handler("OnBackKeyClicked", &nvUIEventPackage::OnBackKeyClicked);
}

void nvUIEventPackage::Open(nvUIEventMain* main) {
    m_main = main;
    SetActive(false);
    show();
    for (const Ref<nvUIEventSlotItemGroup>& group : m_listSlot)
        if (group) group->Refresh();
    if (EventTimer) EventTimer->SetTimer(main->GetTimer());
    if (const auto iap = nvIAPMng::inst()) {
        iap->OnIAPPurchase.Unsubscribe(this);
        iap->OnIAPPurchase.Subscribe(this, &nvUIEventPackage::OnIAPPurchase);
    }
    const auto iap = nvIAPMng::inst();
    const std::string price = iap ? iap->GetLocalizedPrice(m_sPackageIAP, true) : std::string();
    BuyText->SetText(price.empty() ? nvLangMng::GetText("SHOP_BUY") : price);
}

void nvUIEventPackage::onCreate() {
    if (!m_main) return;
    const auto rivet = nvRivetMng::inst();
    const Json table = rivet ? rivet->GetObjectArray(kPackageTable) : Json();
    const Json& row = table[m_main->EventName];
    m_sPackageIAP = row["inapp"].AsString();
    for (const Ref<nvUIEventSlotItemGroup>& group : GetNode()->GetComponentsInChildren<nvUIEventSlotItemGroup>())
        m_listSlot.push_back(group);
    const nvUIEvent* event = m_main->Event();
    const std::string need = event && event->xNeedItem ? event->GetItem() : std::string();
    if (!m_listSlot.empty()) m_listSlot[0]->SetSlotItems(need, {row["eventitem"], row["gameitem"]});
    if (m_listSlot.size() == 2) {
        m_listSlot[1]->SetSlotItems({}, {row["free1item"], row["free2item"]});
    } else if (m_listSlot.size() > 2) {
        m_listSlot[1]->SetSlotItems({}, {row["free1item"]});
        m_listSlot[2]->SetSlotItems({}, {row["free2item"]});
    }
    m_main->SetIntDB(EventKey::PackageSeen, 1);
}

void nvUIEventPackage::OnClickBuyPackage() {
    if (!m_main || m_main->OpenFinishIfExpired()) return;
    m_main->PlayClickSound();
    const auto center = nvUIEventCenter::inst();
    if (center) center->StartLoading(kLoadingAlpha, kLoadingTimeOut);
    m_bStartPurchase = true;
    if (const auto iap = nvIAPMng::inst()) iap->Purchase(m_sPackageIAP);
}

void nvUIEventPackage::OnIAPPurchase(const std::string& result, const std::string& productId) {
    if (productId != m_sPackageIAP || !m_bStartPurchase || !isVisible()) return;
    const auto center = nvUIEventCenter::inst();
    if (center) center->StopLoading();
    m_bStartPurchase = false;
    if (result != "OK" || !center || !m_main) return;

    const std::string event = m_main->EventName;
    center->PackageBuyOK(event);
    std::vector<nvItemPtr> items;
    std::vector<Vec2> positions;
    for (const Ref<nvUIEventSlotItemGroup>& group : m_listSlot) {
        if (!group) continue;
        for (const Ref<nvUIEventSlotItem>& slot : group->GetNode()->GetComponentsInChildren<nvUIEventSlotItem>()) {
            if (!slot->GetItem()) continue;
            items.push_back(slot->GetItem());
            positions.push_back(slot->Position());
        }
    }
    Close();
    center->OpenUIEventRewardListCeremonyWithPositions(event, items, positions);
    center->InAppBuy_Pop(productId);
}

void nvUIEventPackage::Close() {
    if (!isVisible()) return;
    hide();
    GetNode()->Destroy();
}

void nvUIEventPackage::OnClose() {
    if (m_main) m_main->PlayClickSound();
    Close();
}

void nvUIEventPackage::OnBackKeyClicked() {
    if (!BackgroundImage || BackgroundImage->ActiveSelf()) OnClose();
}

void nvUIEventPackage::OnDestroy() {
    if (const auto iap = nvIAPMng::inst()) iap->OnIAPPurchase.Unsubscribe(this);
}
