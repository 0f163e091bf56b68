#include "game/events/cardalbum/screens/uie_CardAlbum_Shop.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Stage.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "framework/foundation/nvTransform.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/widgets/nvGauge.h"
#include "game/events/cardalbum/rules/CCardAlbumStatsTracker.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"
#include "game/events/cardalbum/screens/CardAlbumScreenMath.h"
#include "game/events/cardalbum/screens/uie_CardAlbum_CardPanel.h"
#include "game/events/cardalbum/screens/uie_CardAlbum_Info.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/uie_btn_detail.h"
#include "game/rewards/RewardQueueItem.h"

REGISTER_COMPONENT(uie_CardAlbum_Shop, Component);
REGISTER_COMPONENT(uie_CardAlbum_RecycleStarShop, CardAlbumPopup);
REGISTER_COMPONENT(uie_CardAlbum_BonusCardList, CardAlbumPopup);
REGISTER_COMPONENT(uie_CardAlbum_ExchangeConfirm, CardAlbumPopup);
REGISTER_COMPONENT(uie_CardAlbum_RecycleRewardBox, Component);
REGISTER_COMPONENT(uie_CardAlbum_RecyclePoint, Component);
REGISTER_COMPONENT(uie_CardAlbum_DynamicGridSpacing, Component);

namespace {

/// Takes every row out of a list at once, last first.
void ClearRows(Node* content, const Node* keep) {
    if (!content) return;
    const std::vector<Ref<Node>> rows = content->ChildrenSnapshot();
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (row->Get() == keep) continue;
        (*row)->SetActive(false);
        (*row)->SetParent(nullptr);
        (*row)->Destroy();
    }
}

Ref<uie_CardAlbum_CardPanel> NewRow(Node* content, Node* prefab) {
    if (!content || !prefab) return nullptr;
    const Ref<Node> row = prefab->Clone(content);
    row->SetActive(true);
    return row->GetComponentInChildren<uie_CardAlbum_CardPanel>();
}

}  // namespace

// ---- A box

void uie_CardAlbum_Shop::Describe(Schema<uie_CardAlbum_Shop>& schema) {
    schema.Field("_boxImage", &uie_CardAlbum_Shop::_boxImage)
        .Field("_numText", &uie_CardAlbum_Shop::_numText)
        .Optional("_nameText", &uie_CardAlbum_Shop::_nameText)
        .Optional("_itemInfo", &uie_CardAlbum_Shop::_itemInfo)
        .Optional("_lockButton", &uie_CardAlbum_Shop::_lockButton)
        .Optional("_buyButton", &uie_CardAlbum_Shop::_buyButton)
        .Optional("_packInfoMark", &uie_CardAlbum_Shop::_packInfoMark)
        .Handler("OnClickBuyBox", &uie_CardAlbum_Shop::OnClickBuyBox)
        .Handler("OnClickPackInfo", &uie_CardAlbum_Shop::OnClickPackInfo);
}

void uie_CardAlbum_Shop::Init(uie_CardAlbum_Main* p, const nvItemPtr& xItem, int xPayment,
                              const std::vector<nvItemPtr>& arrItemList, const std::string& sID) {
    m_parent = p;
    m_xItem = xItem;
    m_xPayment = xPayment;
    m_arrItemList = arrItemList;
    SetActive(true);
    _numText->SetText(nvInteger::ToComma(xPayment));
    if (_nameText) _nameText->SetText(sID.empty() ? std::string() : CardAlbumText("ca_" + sID));
    const std::string id = xItem ? xItem->ToString() : std::string();
    // The box keeps the size of its place in the slot.
    if (SpritePtr sprite = p ? p->GetSprite(id, true) : nullptr) _boxImage->SetSprite(std::move(sprite));
    m_packId.clear();
    if (xItem && nvUIEventCenter::IsCardPack(id)) m_packId = id;
    for (const nvItemPtr& item : arrItemList)
        if (m_packId.empty() && item && nvUIEventCenter::IsCardPack(item->ToString())) m_packId = item->ToString();
    if (_packInfoMark) _packInfoMark->SetActive(!m_packId.empty());
    UpdateLockState();
    try {
        if (_itemInfo && p) _itemInfo->Check(p->EventName + "/" + id, arrItemList);
    } catch (const std::exception& error) {
        Log::Error("[uie_CardAlbum_Shop] the item-info button could not be set up: {}", error.what());
    }
}

bool uie_CardAlbum_Shop::IsBuyable() const {
    return m_parent && m_parent->RecyclePoint() >= m_xPayment;
}

void uie_CardAlbum_Shop::UpdateLockState() {
    const bool buyable = IsBuyable();
    if (_lockButton) _lockButton->SetActive(!buyable);
    // The locked look takes the buy button's place.
    if (_buyButton && _lockButton) _buyButton->SetActive(buyable);
}

void uie_CardAlbum_Shop::OnClickBuyBox() {
    if (m_parent) m_parent->PlayClickSound();
    if (const Ref<uie_CardAlbum_RecycleStarShop> shop = uie_CardAlbum_RecycleStarShop::inst) shop->BuyBox(*this);
}

void uie_CardAlbum_Shop::OnClickPackInfo() {
    if (!m_parent || m_packId.empty()) return;
    m_parent->PlayClickSound();
    uie_CardAlbum_CardPackInfo::Show(m_parent.Get(), m_packId);
}

// ---- The shop

void uie_CardAlbum_RecycleStarShop::Describe(Schema<uie_CardAlbum_RecycleStarShop>& schema) {
    schema.Field("_recycleStarText", &uie_CardAlbum_RecycleStarShop::_recycleStarText)
        .Field("_rewardBoxGroup", &uie_CardAlbum_RecycleStarShop::_rewardBoxGroup)
        .Optional("_btnBonusCard", &uie_CardAlbum_RecycleStarShop::_btnBonusCard)
        .Optional("_bonusCardCountText", &uie_CardAlbum_RecycleStarShop::_bonusCardCountText)
        .Handler("OnClose", &uie_CardAlbum_RecycleStarShop::OnClose)
        .Handler("OnBackKeyClicked", &uie_CardAlbum_RecycleStarShop::OnBackKeyClicked)
        .Handler("OnClickBonusCards", &uie_CardAlbum_RecycleStarShop::OnClickBonusCards)
        .Handler("OnClickTestAddBonusCards", &uie_CardAlbum_RecycleStarShop::OnClickTestAddBonusCards);
}

Ref<uie_CardAlbum_RecycleStarShop> uie_CardAlbum_RecycleStarShop::Show(uie_CardAlbum_Main* main) {
    if (!main) return nullptr;
    if (const Ref<uie_CardAlbum_RecycleStarShop> open = inst) {
        main->PlayClickSound();
        open->Refresh(main);
        return open;
    }
    const Ref<uie_CardAlbum_RecycleStarShop> shop = Make<uie_CardAlbum_RecycleStarShop>(main, "CardAlbumRecycleShop");
    if (shop) shop->Open(main);
    return shop;
}

std::vector<nvItemPtr> uie_CardAlbum_RecycleStarShop::ToRewardItemList(const std::vector<nvItemPtr>& contents,
                                                                       bool bOpenCardPack) {
    std::vector<nvItemPtr> items;
    items.reserve(contents.size());
    for (const nvItemPtr& item : contents) {
        if (!item) continue;
        const std::string id = item->ToString();
        if (bOpenCardPack && nvUIEventCenter::IsCardPack(id))
            items.push_back(nvItem::Make(nvUIEventCenter::ToOpenCardPackId(id), item->xNum, item->xRate, item->xAttr));
        else
            items.push_back(item);
    }
    return items;
}

void uie_CardAlbum_RecycleStarShop::OnDestroy() {
    if (inst.Get() == this) inst = nullptr;
}

void uie_CardAlbum_RecycleStarShop::Open(uie_CardAlbum_Main* emain) {
    m_emain = emain;
    inst = this;
    GetNode()->SetActive(false);
    show();
    RefreshData();
}

void uie_CardAlbum_RecycleStarShop::Refresh(uie_CardAlbum_Main* emain) {
    m_emain = emain;
    inst = this;
    if (!isVisible()) show();
    RefreshData();
}

void uie_CardAlbum_RecycleStarShop::RefreshData() {
    if (!m_emain) return;
    _recycleStarText->SetText(nvInteger::ToComma(m_emain->RecyclePoint()));
    const int bonus = m_emain->BonusCardCount();
    if (_btnBonusCard) _btnBonusCard->SetActive(bonus > 0);
    if (_bonusCardCountText) _bonusCardCountText->SetText(std::to_string(bonus));
    SetRewardBoxes();
}

void uie_CardAlbum_RecycleStarShop::SetRewardBoxes() {
    nvTransform::AllHideChilds(_rewardBoxGroup.Get());
    m_listSlots.clear();
    if (!m_emain->Recycle()) return;
    int slot = 0;
    for (const CCardAlbumRecycleItem& row : m_emain->Recycle()->Items()) {
        for (const nvItemPtr& box : row.xReward) {
            const int number = slot++;
            try {
                const Ref<uie_CardAlbum_Shop> cell =
                    nvTransform::GetOrNewComponent<uie_CardAlbum_Shop>(_rewardBoxGroup.Get(), number);
                if (!cell) continue;
                cell->Init(m_emain.Get(), box, row.xRecycleStar.AsInt(), row.xItems, row.sID);
                m_listSlots.push_back(cell);
            } catch (const std::exception& error) {
                Log::Error("[RecycleStarShop] slot {} could not be set up: {}", number, error.what());
            }
        }
    }
}

bool uie_CardAlbum_RecycleStarShop::IsBusy() const {
    return (m_cConfirm && m_cConfirm->GetNode()->ActiveInHierarchy()) ||
           (m_cBonusList && m_cBonusList->GetNode()->ActiveInHierarchy());
}

void uie_CardAlbum_RecycleStarShop::OnClosing() {
    if (inst.Get() == this) inst = nullptr;
}

void uie_CardAlbum_RecycleStarShop::OnClosed() {
    if (m_bPurchased && OnPurchasedClose) OnPurchasedClose();
    if (m_bPurchased && m_emain && m_emain->OnCardsChanged) m_emain->OnCardsChanged();
}

void uie_CardAlbum_RecycleStarShop::OnClickBonusCards() {
    if (IsBusy() || !m_emain) return;
    m_emain->PlayClickSound();
    m_cBonusList = uie_CardAlbum_BonusCardList::Show(m_emain.Get());
}

void uie_CardAlbum_RecycleStarShop::OnClickTestAddBonusCards() {
    if (IsBusy() || !m_emain) return;
    m_emain->PlayClickSound();
    m_emain->Test_AddBonusCards();
    RefreshData();
}

void uie_CardAlbum_RecycleStarShop::BuyBox(uie_CardAlbum_Shop& cBox) {
    if (IsBusy() || !m_emain) return;
    const int price = cBox.GetPayment();
    const int balance = m_emain->RecyclePoint();
    if (balance < price) return;
    const ReclaimPlan plan = m_emain->PlanReclaim(price);
    if (plan.Stars < price) {
        Log::Warning(
            "[RecycleStarShop] the plan's stars {} fall short of the price {}; nothing is bought (stars held {})",
            plan.Stars, price, balance);
        return;
    }
    const Ref<uie_CardAlbum_Shop> box = &cBox;
    const Ref<uie_CardAlbum_RecycleStarShop> self = this;
    m_cConfirm = uie_CardAlbum_ExchangeConfirm::Show(m_emain.Get(), plan, [self, box, plan] {
        if (self && box) self->ExecuteBuy(*box, plan);
    });
}

void uie_CardAlbum_RecycleStarShop::ExecuteBuy(uie_CardAlbum_Shop& cBox, const ReclaimPlan& plan) {
    if (!m_emain) return;
    const int price = cBox.GetPayment();
    if (m_emain->RecyclePoint() < price) return;
    const std::string boxId = cBox.GetItem() ? cBox.GetItem()->ToString() : std::string();
    const int reclaimed = m_emain->ApplyReclaim(&plan);
    if (reclaimed < price) {
        Log::Warning("[RecycleStarShop] {} costs {} but {} stars were reclaimed; nothing is granted", boxId, price,
                     reclaimed);
        return;
    }
    if (m_emain->Stats()) {
        m_emain->Stats()->OnShardUse(reclaimed);
        m_emain->Stats()->OnShopBuy(boxId);
    }
    // The box is handed to the reward queue, which grants and saves it as it enters, before anything else is drawn.
    const std::vector<nvItemPtr> items = ToRewardItemList(cBox.GetItemList(), !m_emain->IsCycleClosing());
    const nvItemPtr boxItem = cBox.GetItem();
    const Ref<uie_CardAlbum_Main> main = m_emain;
    if (main->PayRewards) {
        main->PayRewards(items.empty() ? CardAlbumItems{boxItem} : items, "recycleshop", [] {});
    } else if (const Ref<nvUIEventCenter> centre = nvUIEventCenter::inst()) {
        const RewardOptionsPtr options = RewardCeremonyOptions::Default();
        options->source = "recycleshop";
        if (!items.empty())
            centre->OpenUIEventRewardListWithBox(main->EventName, {}, boxItem, items, {}, options);
        else
            centre->OpenUIEventRewardCeremony(main->EventName, boxItem, {}, options);
    }
    main->SaveDB();
    if (main->OnCardsChanged) main->OnCardsChanged();
    m_bPurchased = true;
    if (!isVisible()) return;
    _recycleStarText->SetText(nvInteger::ToComma(main->RecyclePoint()));
    const int bonus = main->BonusCardCount();
    if (_btnBonusCard) _btnBonusCard->SetActive(bonus > 0);
    if (_bonusCardCountText) _bonusCardCountText->SetText(std::to_string(bonus));
    bool any = false;
    for (const Ref<uie_CardAlbum_Shop>& slot : m_listSlots)
        if (slot) {
            slot->UpdateLockState();
            any = any || slot->IsBuyable();
        }
    if (!any) Close();
}

// ---- Bonus-card list

void uie_CardAlbum_BonusCardList::Describe(Schema<uie_CardAlbum_BonusCardList>& schema) {
    schema.Field("_trsContent", &uie_CardAlbum_BonusCardList::_trsContent)
        .Field("_prfSlot", &uie_CardAlbum_BonusCardList::_prfSlot)
        .Optional("_txtSummary", &uie_CardAlbum_BonusCardList::_txtSummary)
        .Handler("OnClickClose", &uie_CardAlbum_BonusCardList::OnClickClose)
        .Handler("OnBackKeyClicked", &uie_CardAlbum_BonusCardList::OnBackKeyClicked);
}

Ref<uie_CardAlbum_BonusCardList> uie_CardAlbum_BonusCardList::Show(uie_CardAlbum_Main* main) {
    const Ref<uie_CardAlbum_BonusCardList> list = Make<uie_CardAlbum_BonusCardList>(main, "CardAlbumBonusCards");
    if (list) list->Open(main);
    return list;
}

void uie_CardAlbum_BonusCardList::Open(uie_CardAlbum_Main* emain) {
    m_emain = emain;
    show();
    Refresh();
}

void uie_CardAlbum_BonusCardList::Refresh() {
    _prfSlot->SetActive(false);
    ClearRows(_trsContent.Get(), _prfSlot.Get());
    int count = 0, value = 0;
    if (m_emain && m_emain->BonusCards()) {
        struct Row {
            std::string Key;
            int Count, Value;
        };
        std::vector<Row> rows;
        for (const std::string& key : m_emain->BonusCards()->GetAllKeys()) {
            const int n = m_emain->BonusCards()->GetCount(key);
            if (n >= 1) rows.push_back({key, n, m_emain->GetBonusCardValue(key)});
        }
        std::sort(rows.begin(), rows.end(),
                  [](const Row& a, const Row& b) { return a.Value != b.Value ? a.Value > b.Value : a.Key < b.Key; });
        for (const Row& row : rows) {
            std::string sprite;
            int star = 0;
            if (uie_CardAlbum_Main::TryParseBonusCardKey(row.Key, sprite, star))
                if (const Ref<uie_CardAlbum_CardPanel> panel = NewRow(_trsContent.Get(), _prfSlot.Get())) {
                    panel->SetMain(m_emain.Get());
                    panel->RefreshBonus(sprite, star);
                    panel->ClearNewIcon();
                    panel->ShowCountBadge(row.Count);
                }
            count += row.Count;
            value += row.Count * row.Value;
        }
    }
    if (_txtSummary) _txtSummary->SetText(Format(CardAlbumText("NVEVENT_ALBUM_BONUSLIST_SUMMARY"), count, value));
}

void uie_CardAlbum_BonusCardList::OnClickClose() {
    if (m_emain) m_emain->PlayClickSound();
    Close();
}

// ---- Exchange confirm

void uie_CardAlbum_ExchangeConfirm::Describe(Schema<uie_CardAlbum_ExchangeConfirm>& schema) {
    schema.Field("_trsContent", &uie_CardAlbum_ExchangeConfirm::_trsContent)
        .Field("_prfSlot", &uie_CardAlbum_ExchangeConfirm::_prfSlot)
        .Optional("_txtSummary", &uie_CardAlbum_ExchangeConfirm::_txtSummary)
        .Handler("OnClickExchange", &uie_CardAlbum_ExchangeConfirm::OnClickExchange)
        .Handler("OnClickClose", &uie_CardAlbum_ExchangeConfirm::OnClickClose)
        .Handler("OnBackKeyClicked", &uie_CardAlbum_ExchangeConfirm::OnBackKeyClicked);
}

Ref<uie_CardAlbum_ExchangeConfirm> uie_CardAlbum_ExchangeConfirm::Show(uie_CardAlbum_Main* main,
                                                                       const ReclaimPlan& plan,
                                                                       std::function<void()> actConfirm) {
    const Ref<uie_CardAlbum_ExchangeConfirm> confirm =
        Make<uie_CardAlbum_ExchangeConfirm>(main, "CardAlbumExchangeConfirm");
    if (confirm) confirm->Open(main, &plan, std::move(actConfirm));
    return confirm;
}

void uie_CardAlbum_ExchangeConfirm::Open(uie_CardAlbum_Main* emain, const ReclaimPlan* plan,
                                         std::function<void()> actConfirm) {
    m_emain = emain;
    m_actConfirm = std::move(actConfirm);
    m_bConfirmed = false;
    show();
    Refresh(plan);
}

void uie_CardAlbum_ExchangeConfirm::Refresh(const ReclaimPlan* plan) {
    _prfSlot->SetActive(false);
    ClearRows(_trsContent.Get(), _prfSlot.Get());
    if (plan) {
        for (const ReclaimPlan::Entry& entry : plan->Bonus) {
            std::string sprite;
            int star = 0;
            if (!uie_CardAlbum_Main::TryParseBonusCardKey(entry.Key, sprite, star)) continue;
            if (const Ref<uie_CardAlbum_CardPanel> panel = NewRow(_trsContent.Get(), _prfSlot.Get())) {
                panel->SetMain(m_emain.Get());
                panel->RefreshBonus(sprite, star);
                panel->ClearNewIcon();
                panel->ShowCountBadge(entry.Count);
            }
        }
        for (const ReclaimPlan::Entry& entry : plan->Cards)
            if (const Ref<uie_CardAlbum_CardPanel> panel = NewRow(_trsContent.Get(), _prfSlot.Get())) {
                panel->SetMain(m_emain.Get());
                panel->Refresh(entry.Key, true, false, -1);
                panel->ClearNewIcon();
                panel->ShowCountBadge(entry.Count);
            }
    }
    if (!_txtSummary) return;
    const int copies = plan ? plan->CardCount - plan->BonusCount : 0;
    if (plan && plan->BonusCount > 0)
        _txtSummary->SetText(
            Format(CardAlbumText("NVEVENT_ALBUM_EXCHANGE_SUMMARY_BONUS"), plan->BonusCount, copies, plan->Stars));
    else
        _txtSummary->SetText(Format(CardAlbumText("NVEVENT_ALBUM_EXCHANGE_SUMMARY"), copies, plan ? plan->Stars : 0));
}

void uie_CardAlbum_ExchangeConfirm::OnClickExchange() {
    if (m_bConfirmed || !m_emain) return;
    m_bConfirmed = true;
    m_emain->PlayClickSound();
    auto confirm = std::exchange(m_actConfirm, nullptr);
    Close();
    if (confirm) confirm();
}

void uie_CardAlbum_ExchangeConfirm::OnClickClose() {
    if (m_bConfirmed) return;
    if (m_emain) m_emain->PlayClickSound();
    Close();
}

// ---- Recycle gauge

void uie_CardAlbum_RecycleRewardBox::Describe(Schema<uie_CardAlbum_RecycleRewardBox>& schema) {
    schema.Field("_boxImage", &uie_CardAlbum_RecycleRewardBox::_boxImage);
}

void uie_CardAlbum_RecycleRewardBox::Init(const std::string& sEventName, const nvItemPtr& item) {
    m_item = item;
    SetActive(true);
    const Ref<nvUIEventCenter> centre = nvUIEventCenter::inst();
    if (SpritePtr sprite = centre && item ? centre->GetSprite(item->ToString(), true) : nullptr) {
        _boxImage->SetSprite(std::move(sprite));
        _boxImage->SetNativeSize();
    }
}

void uie_CardAlbum_RecyclePoint::Describe(Schema<uie_CardAlbum_RecyclePoint>& schema) {
    schema.Field("go_Root", &uie_CardAlbum_RecyclePoint::go_Root)
        .Optional("trs_RecycleTokenIcon", &uie_CardAlbum_RecyclePoint::trs_RecycleTokenIcon)
        .Optional("canvasGroup", &uie_CardAlbum_RecyclePoint::canvasGroup)
        .Field("_recyclePointGauge", &uie_CardAlbum_RecyclePoint::_recyclePointGauge)
        .Optional("_rewardBoxImage", &uie_CardAlbum_RecyclePoint::_rewardBoxImage)
        .Optional("_rewardRectTransform", &uie_CardAlbum_RecyclePoint::_rewardRectTransform);
}

namespace {

CardAlbumScreenMath::RecycleStages StagesOf(uie_CardAlbum_Main* main) {
    std::vector<int> sizes;
    std::vector<bool> rewards;
    if (main && main->Recycle())
        for (const CCardAlbumRecycleItem& row : main->Recycle()->Items()) {
            sizes.push_back(row.xRecycleStar.AsInt());
            rewards.push_back(!row.xReward.empty() && row.xReward.front());
        }
    return CardAlbumScreenMath::RecycleStages(std::move(sizes), std::move(rewards));
}

nvItemPtr StageReward(uie_CardAlbum_Main* main, int stage) {
    if (!main || !main->Recycle()) return nullptr;
    const auto& rows = main->Recycle()->Items();
    if (stage < 0 || stage >= static_cast<int>(rows.size()) || rows[stage].xReward.empty()) return nullptr;
    return rows[stage].xReward.front();
}

}  // namespace

void uie_CardAlbum_RecyclePoint::Awake() {
    if (trs_RecycleTokenIcon) m_tokenScale = trs_RecycleTokenIcon->Scale();
    if (!canvasGroup && go_Root) canvasGroup = go_Root->GetOrAddComponent<CanvasGroup>();
}

void uie_CardAlbum_RecyclePoint::RefreshStageView(int value, bool setGauge) {
    uie_CardAlbum_Main* main = emain_CardAlbum.Get();
    const CardAlbumScreenMath::RecycleStages stages = StagesOf(main);
    if (stages.Empty()) return;
    const float width = _rewardRectTransform ? _rewardRectTransform->Size().x : 0;
    const float pivot = _rewardRectTransform ? _rewardRectTransform->Pivot().x : 0;
    const CardAlbumScreenMath::RecycleStages::View view = stages.ViewFor(value, width, pivot);
    _recyclePointGauge->GaugeMax = static_cast<float>(std::max(1, view.Max));
    if (setGauge) _recyclePointGauge->SetGauge(static_cast<float>(view.Value), true);
    if (_rewardBoxImage) {
        const nvItemPtr reward = view.CurrentBox ? StageReward(main, view.Stage) : nullptr;
        _rewardBoxImage->SetActive(reward != nullptr);
        const Ref<nvUIEventCenter> centre = nvUIEventCenter::inst();
        if (reward && centre)
            if (SpritePtr sprite = centre->GetSprite(reward->ToString(), true)) {
                _rewardBoxImage->SetSprite(std::move(sprite));
                _rewardBoxImage->SetNativeSize();
            }
    }
    if (!_rewardRectTransform) return;
    nvTransform::AllHideChilds(_rewardRectTransform.Get());
    for (const auto& [stage, x] : view.PassedBoxes)
        if (const Ref<uie_CardAlbum_RecycleRewardBox> box =
                nvTransform::GetOrNewComponent<uie_CardAlbum_RecycleRewardBox>(_rewardRectTransform.Get(), stage)) {
            box->Init(main ? main->EventName : std::string(), StageReward(main, stage));
            box->GetNode()->SetLocalPosition({x, box->GetNode()->LocalPosition().y});
        }
}

void uie_CardAlbum_RecyclePoint::Show() {
    if (!canvasGroup) canvasGroup = go_Root->GetOrAddComponent<CanvasGroup>();
    if (!go_Root->ActiveInHierarchy()) {
        go_Root->SetActive(true);
        uie_CardAlbum_Main* main = emain_CardAlbum.Get();
        m_nDisplayed = main ? main->RecyclePoint() : 0;
        m_nStageAtShow = StagesOf(main).StageOf(m_nDisplayed);
        RefreshStageView(m_nDisplayed, true);
        canvasGroup->SetAlpha(0);
        Tween::Fade(canvasGroup.Get(), 1, FADE_DURATION);
        return;
    }
    Tween::KillAll(canvasGroup.Get());
    if (canvasGroup->Alpha() < 1)
        Tween::Fade(canvasGroup.Get(), 1, FADE_DURATION);
    else
        canvasGroup->SetAlpha(1);
}

void uie_CardAlbum_RecyclePoint::ApplyOnePoint() {
    const CardAlbumScreenMath::RecycleStages stages = StagesOf(emain_CardAlbum.Get());
    const int before = stages.StageOf(m_nDisplayed);
    ++m_nDisplayed;
    if (stages.StageOf(m_nDisplayed) != before) RefreshStageView(m_nDisplayed, false);
    _recyclePointGauge->SetGauge(static_cast<float>(m_nDisplayed));
}

void uie_CardAlbum_RecyclePoint::Hide(std::function<void()> onComplete) {
    if (!go_Root->ActiveSelf()) {
        if (onComplete) onComplete();
        return;
    }
    if (!go_Root->ActiveInHierarchy()) {
        if (canvasGroup) canvasGroup->SetAlpha(0);
        go_Root->SetActive(false);
        if (onComplete) onComplete();
        return;
    }
    Tween::KillAll(canvasGroup.Get());
    Tween::Fade(canvasGroup.Get(), 0, FADE_DURATION).OnComplete(this, [this, onComplete] {
        go_Root->SetActive(false);
        if (onComplete) onComplete();
        TryAutoOpenShop();
    });
}

void uie_CardAlbum_RecyclePoint::TryAutoOpenShop() {
    uie_CardAlbum_Main* main = emain_CardAlbum.Get();
    if (!main) return;
    const CardAlbumScreenMath::RecycleStages stages = StagesOf(main);
    const int points = main->RecyclePoint();
    const int previous = std::exchange(m_nStageAtShow, stages.StageOf(points));
    if (!stages.ShouldOpenShop(previous, points)) return;
    if (RequestShop)
        RequestShop();
    else if (main->OpenRecycleShop)
        main->RecycleShop_RequestAutoOpen();
    else
        uie_CardAlbum_RecycleStarShop::Show(main);
}

// ---- Grid spacing

void uie_CardAlbum_DynamicGridSpacing::Describe(Schema<uie_CardAlbum_DynamicGridSpacing>& schema) {
    schema.Field("referenceAspect", &uie_CardAlbum_DynamicGridSpacing::referenceAspect)
        .Field("spacingScale", &uie_CardAlbum_DynamicGridSpacing::spacingScale);
}

void uie_CardAlbum_DynamicGridSpacing::Awake() {
    grid = GetNode()->GetComponent<Grid>();
    if (grid) baseSpacing = grid->Spacing();
    Apply();
}

void uie_CardAlbum_DynamicGridSpacing::Apply() {
    if (!grid || !Stage::Exists()) return;
    const Vec2 screen = Stage::Current().ScreenSize();
    if (screen.x <= 0) return;
    grid->SetSpacing({baseSpacing.x, CardAlbumScreenMath::GridSpacingY(baseSpacing.y, screen.y / screen.x,
                                                                       referenceAspect, spacingScale)});
}
