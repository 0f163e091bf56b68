#include "game/shops/packages/uiPackageEtc.h"

#include "engine/core/Strings.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/nvTransform.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/online/purchases/nvIAPMng.h"
#include "framework/services/sound/GameSnd.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"
#include "game/shops/packages/PackageEtcShop.h"
#include "game/tables/shops/ProductTables.h"

REGISTER_COMPONENT(uiPackage, GamePopup);
REGISTER_COMPONENT(uiPackageEtc, uiPackage);
REGISTER_COMPONENT(uiPackageMusthave, uiPackage);
REGISTER_COMPONENT(uiPackageVip, uiPackage);
REGISTER_COMPONENT(uiPackageOnePlusOne, uiPackage);
REGISTER_COMPONENT(ui_Package_FESTA, uiPackage);
REGISTER_COMPONENT(uiPackageAnniversary01, uiPackage);
REGISTER_COMPONENT(uiPackageAnniversary02, uiPackage);
REGISTER_COMPONENT(uiPackageCauldron, uiPackage);
REGISTER_COMPONENT(uiPackageBiggerPrize, uiPackage);

void uiPackage::Describe(Schema<uiPackage>& schema) {
    schema.Optional("GroupList", &uiPackage::GroupList)
        .Optional("FestaPackage", &uiPackage::FestaPackage)
        .Optional("FestaPackageList", &uiPackage::FestaPackageList)
        .Field("Money", &uiPackage::Money);
}

bool uiPackage::Open(const std::string& id, int64_t endTime, Result onResult, BeforeInit beforeInit) {
    if (isVisible()) return false;
    m_sID = id;
    show();

    const Ref<Node> group = PickGroup();
    if (!group) {
        Close();
        return true;
    }
    m_listShop.clear();
    for (const Ref<PackageEtcShop>& cell : group->GetComponentsInChildren<PackageEtcShop>()) m_listShop.push_back(cell);
    if (m_listShop.empty()) {
        Close();
        return true;
    }
    if (FestaPackage) {
        nvTransform::AllHideChilds(FestaPackageList, id);
        m_listShop.front()->ShopID = id;
    }
    if (beforeInit) beforeInit(m_listShop);

    m_nRefShopNum = static_cast<int>(m_listShop.size());
    for (auto cell = m_listShop.rbegin(); cell != m_listShop.rend(); ++cell) (*cell)->SetShop(this, endTime, onResult);
    nvIAPMng::inst()->OnIAPPurchase.Subscribe(this, &uiPackage::OnIAPPurchase);
    return true;
}

Ref<Node> uiPackage::PickGroup() const {
    if (FestaPackage) return FestaPackage;
    if (!GroupList) return GetNode();
    Ref<Node> first;
    for (Node* child : GroupList->Children()) {
        const bool shown = !m_sID.empty() && Strings::Contains(child->Name(), m_sID);
        child->SetActive(shown);
        if (shown && !first) first = child;
    }
    return first;
}

bool uiPackage::IsRefDecreaseSoldOut() {
    return --m_nRefShopNum == 0;
}

void uiPackage::BuyItem(PackageEtcShop& cell) {
    GameSnd::Play("click");
    const CShopItem& row = *cell.Shop();
    Player& player = *Player::inst();
    const std::string& shopId = cell.ShopID;
    const bool weekend = shopId == "weekly_pack_pop01" || shopId == "weekly_pack_pop02";

    // A late delivery has bought it since it was drawn.
    if (cell.IsBoughtAfterDraw() && (!weekend || player.WeekendPack_IsPayRound())) {
        cell.SetLoading(false);
        return Close();
    }
    if (cell.IsSeason() && (player.EventMerge_IsAllClear() || player.EventMerge_IsExpiredTimer())) {
        cell.SetLoading(false);
        return Main::SendLog("@시즌올클", "buy_blocked/" + row.xInApp.AsString());
    }
    if (weekend && player.WeekendPack_IsEndTimer()) {
        cell.SetLoading(false);
        return Close();
    }
    if (m_bStartPurchase || !Main::CheckIAP()) return cell.SetLoading(false);

    Main::StartLoading();
    m_cShop = &cell;
    m_bStartPurchase = true;
    if (weekend) player.WeekendPack_SetPayRound();
    nvIAPMng::inst()->Purchase(row.xInApp.AsString());
}

void uiPackage::OnIAPPurchase(const std::string& result, const std::string& productId) {
    if (!isVisible() || !m_bStartPurchase || !m_cShop) return;
    // Another screen's product is that screen's to grant.
    if (productId != m_cShop->Shop()->xInApp.AsString()) return;
    Main::StopLoading();
    m_bStartPurchase = false;
    if (result == "OK") return m_cShop->BuyItemOk(productId);
    m_cShop->SetLoading(false);
}

void uiPackage::Close() {
    if (!isVisible()) return;
    nvIAPMng::inst()->OnIAPPurchase.Unsubscribe(this);
    if (std::exchange(m_bStartPurchase, false)) Main::StopLoading();
    GamePopup::Close();
    if (m_listShop.empty() || !m_listShop.front() || !m_listShop.front()->IsSeason()) return;
    for (const Ref<PackageEtcShop>& cell : m_listShop)
        if (cell && !cell->IsSoldOut()) return;
    Player::inst()->xEventMerge->Update("Package2", 9);
}

// ---- The producer's package

void uiPackageCauldron::Describe(Schema<uiPackageCauldron>& schema) {
    schema.Handler("OnClickOpenCollection", &uiPackageCauldron::OnClickOpenCollection);
}

void uiPackageCauldron::OnClickOpenCollection(const std::string& itemId) {
    Main::OpenCollection(itemId, true);
}

// ---- The ladder

nvEncryptDictionary& uiPackageBiggerPrize::Tiers() const {
    return *Player::DB2->GetNewDictionary("Pkg_" + Id());
}

bool uiPackageBiggerPrize::Open(const std::string& id, int64_t endTime, Result onResult, BeforeInit) {
    if (isVisible()) return false;
    m_actResult = onResult;
    if (Player::DB2->GetNewDictionary("Pkg_" + id)->GetInt("State") >= 3) {
        if (onResult) onResult("SoldOut");
        return false;
    }
    const auto placeTiers = [this, id](std::vector<Ref<PackageEtcShop>>& cells) {
        const std::string base = Strings::TrimEnd(id, "0123456789");
        const int bought = Tiers().GetInt("BuyBPSP");
        for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
            cells[i]->ShopID = base + std::to_string(i + 1);
            cells[i]->IsBuyLock = bought < i;
            cells[i]->IsBuyOK = i < bought;
        }
    };
    return uiPackage::Open(id, endTime, onResult, placeTiers);
}

bool uiPackageBiggerPrize::CanClose() {
    const int bought = Tiers().Add("BuyBPSP", Main::Num1());
    const int cells = static_cast<int>(Cells().size());
    for (int i = 0; i < cells; ++i) {
        Cells()[i]->SetBuyLock(bought < i);
        Cells()[i]->SetBuyOK(i < bought);
    }
    if (bought < cells) return false;
    if (m_actResult) m_actResult("SoldOut");
    return true;
}
