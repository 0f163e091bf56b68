#include "game/shops/partners/uiCratelinkPurchasedList.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutSource.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/nvTransform.h"
#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(prefabCratelinkItem, Component);
REGISTER_COMPONENT(uiCratelinkPurchasedList, GamePopup);

namespace {

constexpr float kNextProductDelay = 2.2f;

}  // namespace

// ---- One item

void prefabCratelinkItem::Describe(Schema<prefabCratelinkItem>& schema) {
    schema.Field("ItemImage", &prefabCratelinkItem::ItemImage)
        .Field("NumText", &prefabCratelinkItem::NumText)
        .Optional("CheckImage", &prefabCratelinkItem::CheckImage);
}

void prefabCratelinkItem::Set(const nvCratelinkSKU& product, const nvCratelinkItem& item) {
    m_sID = item.Item();
    if (m_sID == "energy2") m_sID = "energy1";
    ItemImage->SetSprite(Main::GetSprite(m_sID));
    NumText->GetNode()->SetActive(true);
    NumText->SetText(nvInteger::ToComma(item.Num() * product.Quantity()));
    SetCheck(false);
}

Vec2 prefabCratelinkItem::GetPosition() const {
    return ItemImage->GetNode()->Position();
}

void prefabCratelinkItem::SetCheck(bool check) {
    if (CheckImage) CheckImage->SetActive(check);
}

// ---- The screen

void uiCratelinkPurchasedList::Describe(Schema<uiCratelinkPurchasedList>& schema) {
    schema.Field("ContentText", &uiCratelinkPurchasedList::ContentText)
        .Field("SKUText", &uiCratelinkPurchasedList::SKUText)
        .Field("ItemList", &uiCratelinkPurchasedList::ItemList)
        .Field("ItemPrefab", &uiCratelinkPurchasedList::ItemPrefab)
        .Field("DisableLoadingImage", &uiCratelinkPurchasedList::DisableLoadingImage)
        .Optional("Money", &uiCratelinkPurchasedList::Money)
        .Handler("OnClickCratelinkItem", &uiCratelinkPurchasedList::OnClickCratelinkItem);
}

void uiCratelinkPurchasedList::onCreate() {
    if (!Money) Money = GetNode()->GetComponentInChildren<MoneyPanel>();
}

void uiCratelinkPurchasedList::Open() {
    if (!nvCratelinkMng::inst()->GetSKU() || isVisible()) return;
    show();
    Breadcrumb("Open");
    checkRepairCratelink();
}

void uiCratelinkPurchasedList::checkRepairCratelink() {
    DisableLoadingImage->SetActive(false);
    m_cSKU = nvCratelinkMng::inst()->GetSKU();
    if (!m_cSKU) return Close();

    nvTransform::AllHideChilds(ItemList);
    const auto& items = m_cSKU->ItemList();
    for (int i = 0; i < std::ssize(items); ++i) {
        const auto row = nvTransform::GetOrNewComponent<prefabCratelinkItem>(ItemList, i, ItemPrefab);
        row->GetNode()->SetActive(true);
        row->Set(*m_cSKU, items[i]);
    }
    GameSnd::Play("alert");
    ContentText->SetText(nvLangMng::GetText("SHOP_BUY_REPAIR"));
    SKUText->SetText(m_cSKU->Title());
}

void uiCratelinkPurchasedList::OnClickCratelinkItem() {
    GameSnd::Play("click");
    if (DisableLoadingImage->ActiveSelf()) return;
    DisableLoadingImage->SetActive(true);
    if (!m_cSKU) return checkRepairCratelink();

    const Player& player = *Player::inst();
    const Wire::Fields extra{{"i1", std::to_string(player.Diamond())},
                             {"i2", std::to_string(player.Gold())},
                             {"i3", std::to_string(player.xEnergy.AsInt())}};
    const std::shared_ptr<nvCratelinkSKU> product = m_cSKU;
    nvCratelinkMng::inst()->Consume(
        product, extra,
        Owned(this, [this, product](nvCratelinkConsumeState state, const std::vector<nvCratelinkItem>& items) {
            OnConsumed(product, state, items);
        }));
}

void uiCratelinkPurchasedList::OnConsumed(const std::shared_ptr<nvCratelinkSKU>& product, nvCratelinkConsumeState state,
                                          const std::vector<nvCratelinkItem>& items) {
    switch (state) {
        case nvCratelinkConsumeState::ConsumeOK: break;
        case nvCratelinkConsumeState::ServerError:
            return Main::Alert("#CRATE_SERVER_ERROR",
                               Owned(this, [this](const std::string&) { checkRepairCratelink(); }));
        case nvCratelinkConsumeState::ResultError:
            return Main::Alert("#CRATE_RESULT_ERROR",
                               Owned(this, [this](const std::string&) { checkRepairCratelink(); }));
    }

    Player& player = *Player::inst();
    const std::vector<Ref<prefabCratelinkItem>> rows = ItemList->GetComponentsInChildren<prefabCratelinkItem>();
    for (int i = 0; i < std::ssize(items); ++i) {
        const nvItemPtr grant = nvItem::Make(items[i].Item(), items[i].Num() * product->Quantity());
        const Vec2 from = i < std::ssize(rows) ? rows[i]->GetPosition() : GetNode()->Position();
        if (Money) {
            Money->Add(grant, from);
        } else {
            MoneyPanel::Grant(grant);
        }
        if (i < std::ssize(rows)) rows[i]->SetCheck(true);
    }
    player.xDicCrate->Add("Cnt", product->Quantity());
    player.xDicCrate->Add("Sum", product->Amount());
    // The service hears of the delivery only once the grant is on the disk; until then it hands the product over
    // again, and the device's mark finishes it without a second grant.
    if (nvEncryptDBMng::Save()) nvCratelinkMng::inst()->Finish(product);
    player.Save(true);
    StartRoutine([this]() -> Routine {
        co_await Seconds(kNextProductDelay);
        checkRepairCratelink();
    });
}
