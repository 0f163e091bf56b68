#include "game/events/collect/uiEventPass.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutSource.h"
#include "framework/foundation/nvTransform.h"
#include "framework/foundation/random/nvRandom.h"
#include "framework/foundation/stores/nvEncryptBitCheck.h"
#include "framework/online/purchases/nvIAPMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/lists/nvScrollRect.h"
#include "framework/ui/widgets/nvGauge.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/events/collect/CollectEventProgress.h"
#include "game/events/collect/CollectEventTables.h"
#include "game/events/collect/mgQuestCollectEvent.h"
#include "game/player/Player/Player.h"
#include "game/rewards/RewardQueueManager.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"

REGISTER_COMPONENT(prefabCollectEventPassSlot, Component);
REGISTER_COMPONENT(prefabEventPass, Component);
REGISTER_COMPONENT(CollectEventPassScreen, GamePopup);
REGISTER_COMPONENT(uiEventPass, CollectEventPassScreen);
REGISTER_COMPONENT(uiCollectEvent2Pass, CollectEventPassScreen);

namespace {

constexpr Color kReached = Color::Hex(0xffb43a), kNotReached = Color::Hex(0xc9b8a6);

}  // namespace

// ---- A reward

void prefabCollectEventPassSlot::Describe(Schema<prefabCollectEventPassSlot>& schema) {
    schema.Field("ItemImage", &prefabCollectEventPassSlot::ItemImage)
        .Field("NumText", &prefabCollectEventPassSlot::NumText)
        .Field("LockImage", &prefabCollectEventPassSlot::LockImage)
        .Field("CheckGroup", &prefabCollectEventPassSlot::CheckGroup)
        .Handler("OnClickReward", &prefabCollectEventPassSlot::OnClickReward);
}

void prefabCollectEventPassSlot::Set(CollectEventPassScreen& screen, nvEncryptBitCheck& bits, int index,
                                     const nvItemPtr& item, bool locked, bool cashPass, bool completeItem) {
    m_uiEventPass = Ref<CollectEventPassScreen>(&screen);
    m_bitCheck = &bits;
    m_nNo = index + 1;
    m_item = item;
    m_bCashPass = cashPass;
    m_bCompleteItem = completeItem;
    SetActive(true);
    ItemImage->SetSprite(Main::GetSprite(item->xID.AsString()));
    LockImage->SetActive(locked);
    CheckGroup->SetActive(IsTaken());
    NumText->SetActive(item->xNum.AsInt() > 1);
    NumText->SetText(nvInteger::ToComma(item->xNum.AsInt()));
}

bool prefabCollectEventPassSlot::IsTaken() const {
    return m_bitCheck && m_bitCheck->IsSet(m_nNo);
}

void prefabCollectEventPassSlot::UnLock() {
    LockImage->SetActive(false);
}

void prefabCollectEventPassSlot::OnClickReward() {
    if (!m_uiEventPass || !m_item) return;
    CollectEventPassScreen& screen = *m_uiEventPass;
    if (m_bCompleteItem && !screen.IsMaxLevel()) return Main::OpenCheckCollection(m_item->xID.AsString(), true);
    if (!m_bCompleteItem && m_nNo > screen.GetClearLevel()) return;
    GameSnd::Play("click");
    if (LockImage->ActiveSelf() || (m_bCashPass && !screen.IsBuyPass())) return Main::Alert("#PASS_BUY_ALERT");
    if (IsTaken()) return;

    // Recorded before the grant, and saved with it.
    m_bitCheck->Set(m_nNo);
    auto grant = std::make_shared<MoneyPanel::GrantResult>(screen.OnRewardGrant(m_item));
    GameSnd::Play("check");
    CheckGroup->SetActive(true);
    Node* check = CheckGroup.Get();
    Tween::KillAll(check);
    check->SetScale(3.f);
    Tween::Scale(check, 1.f, 0.25f).SetEase(Ease::OutBack).OnComplete(this, [this, grant] {
        if (m_uiEventPass) m_uiEventPass->OnRewardComplete(m_item, Position(), grant.get());
    });
}

// ---- A level

void prefabEventPass::Describe(Schema<prefabEventPass>& schema) {
    schema.Field("LvText", &prefabEventPass::LvText)
        .Field("LvGroup", &prefabEventPass::LvGroup)
        .Field("Background", &prefabEventPass::Background)
        .Field("LvBackground", &prefabEventPass::LvBackground)
        .Field("GaugePiece", &prefabEventPass::GaugePiece)
        .Field("FreeSlot", &prefabEventPass::FreeSlot)
        .Field("CashSlot1", &prefabEventPass::CashSlot1)
        .Field("CashSlot2", &prefabEventPass::CashSlot2);
}

void prefabEventPass::Set(CollectEventPassScreen& screen, const CollectStep& step, int index, bool reached) {
    const CollectEventRun& run = screen.Run();
    const bool locked = !screen.IsBuyPass();
    LvText->SetText(std::to_string(index + 1));
    if (step.Free) {
        FreeSlot->Set(screen, run.Free(), index, step.Free, false, false, false);
    } else {
        FreeSlot->SetActive(false);
    }
    for (size_t i = 0; i < 2; ++i) {
        prefabCollectEventPassSlot& slot = *(i == 0 ? CashSlot1 : CashSlot2);
        if (i < step.Cash.size()) {
            slot.Set(screen, i == 0 ? run.Cash1() : run.Cash2(), index, step.Cash[i], locked, true, false);
        } else {
            slot.SetActive(false);
        }
    }
    Background->SetColor(screen.RowColor(index));
    SetReached(reached);
}

void prefabEventPass::SetReached(bool reached) {
    GaugePiece->SetActive(reached);
    LvBackground->SetColor(reached ? kReached : kNotReached);
}

void prefabEventPass::SetActive(float delay) {
    Node* badge = LvGroup.Get();
    Tween::DelayedCall(this, std::max(0.f, delay), [this, badge] {
        SetReached(true);
        GaugePiece->GetNode()->SetScale({1, 0});
        Tween::ScaleY(GaugePiece->GetNode(), 1, 0.2f);
        badge->SetScale(1.5f);
        Tween::Scale(badge, 1, 2).SetEase(Ease::OutElastic);
        GameSnd::Play("event_levelup2");
    });
}

void prefabEventPass::UnLock() {
    CashSlot1->UnLock();
    CashSlot2->UnLock();
}

// ---- The screen

void CollectEventPassScreen::Describe(Schema<CollectEventPassScreen>& schema) {
    schema.Field("TitleText", &CollectEventPassScreen::TitleText)
        .Field("BannerImage", &CollectEventPassScreen::BannerImage)
        .Field("PassGroup", &CollectEventPassScreen::PassGroup)
        .Field("PassPrefab", &CollectEventPassScreen::PassPrefab)
        .Field("CompletePass", &CollectEventPassScreen::CompletePass)
        .Field("CompletePassGroup", &CollectEventPassScreen::CompletePassGroup)
        .Field("GaugeBar", &CollectEventPassScreen::GaugeBar)
        .Field("LvText", &CollectEventPassScreen::LvText)
        .Field("Lv1UpDiamondText", &CollectEventPassScreen::Lv1UpDiamondText)
        .Field("Lv1UpButton", &CollectEventPassScreen::Lv1UpButton)
        .Field("NewLvGroup", &CollectEventPassScreen::NewLvGroup)
        .Field("NewLvText", &CollectEventPassScreen::NewLvText)
        .Field("BuyButton", &CollectEventPassScreen::BuyButton)
        .Field("BuyText", &CollectEventPassScreen::BuyText)
        .Field("Scroll", &CollectEventPassScreen::Scroll)
        .Field("Money", &CollectEventPassScreen::Money)
        .Field("EventTimer", &CollectEventPassScreen::EventTimer)
        .Optional("FreeText", &CollectEventPassScreen::FreeText)
        .Optional("CashText", &CollectEventPassScreen::CashText)
        .Handler("OnClickLevelUp", &CollectEventPassScreen::OnClickLevelUp)
        .Handler("OnClickLevelUpComplete", &CollectEventPassScreen::OnClickLevelUpComplete)
        .Handler("OnClickBuyPass", &CollectEventPassScreen::OnClickBuyPass)
        .Handler("OnClickAddNum", &CollectEventPassScreen::OnClickAddNum);
}

bool CollectEventPassScreen::IsMaxLevel() const {
    return ::IsMaxLevel(m_run.Levels(), m_run.PrevNum().AsInt());
}

int CollectEventPassScreen::GetClearLevel() const {
    return m_run.Levels().GetNumToLv(m_run.PrevNum().AsInt())->m_nLv;
}

Color CollectEventPassScreen::RowColor(int index) const {
    return index % 2 == 0 ? Color::Hex(0xfff8ea) : Color::Hex(0xfff3dc);
}

prefabEventPass* CollectEventPassScreen::Row(int level) const {
    return level >= 1 && level <= std::ssize(m_rows) ? m_rows[level - 1].Get() : nullptr;
}

void CollectEventPassScreen::Open() {
    if (isVisible()) return;
    m_bNumChanged = false;
    Main::ExceptionLog("uiEventPass::Open");
    show();
    if (m_run.Id().AsString() != m_sID || m_run.Num().AsInt() < m_nResetNum) {
        buildRows();
        if (!isVisible()) return;
    }
    CCollectEventLvList& levels = m_run.Levels();
    m_cLv = levels.GetNumToLv(m_run.Num().AsInt());
    m_cPrevLv = levels.GetNumToLv(m_run.PrevNum().AsInt());
    Lv1UpDiamondText->SetText(nvInteger::ToComma(m_cPrevLv->xLv1Up.AsInt()));
    showProgress();
    drawGauge();

    nvIAPMng& store = *nvIAPMng::inst();
    store.OnIAPPurchase.Unsubscribe(this);
    store.OnIAPPurchase.Subscribe(this, &CollectEventPassScreen::OnIAPPurchase);
    m_bStartPurchase = false;
    EventTimer->SetTimer(m_run.EndDate().AsLong());
    refreshButtons();
    if (m_run.DeliverOwedPass()) purchaseSucceeded();
    Main::ShowBanner();
}

void CollectEventPassScreen::buildRows() {
    if (m_run.Id().AsString().size() <= 2) m_run.Id().SetString(m_run.DefaultId());
    m_sID = m_run.Id().AsString();
    for (const Ref<prefabEventPass>& row : m_rows)
        if (row) row->GetNode()->Destroy();
    m_rows.clear();
    if (!m_run.HasRow()) return Close();

    TitleText->SetTextKey(m_run.TitleKey());
    BannerImage->SetSprite(Main::GetSprite(m_sID));
    m_listPass = m_run.Steps();
    const int reached = m_run.Levels().GetNumToLv(m_run.PrevNum().AsInt())->m_nLv;
    for (int k = 0; k < std::ssize(m_listPass); ++k) {
        const Ref<prefabEventPass> row = Instantiate(PassPrefab, PassGroup.Get());
        row->GetNode()->SetName("lv" + std::to_string(k + 1));
        row->GetNode()->SetActive(true);
        row->Set(*this, m_listPass[k], k, k < reached);
        m_rows.push_back(row);
    }
    const bool locked = !IsBuyPass();
    const std::vector<nvItemPtr> completion = m_run.CompletionItems();
    nvTransform::RecycleChilds<prefabCollectEventPassSlot>(
        CompletePassGroup, completion, [&](prefabCollectEventPassSlot& slot, const nvItemPtr& item, int i) {
            slot.Set(*this, m_run.Completion(), i, item, locked, true, true);
        });
    CompletePass->SetAsLastSibling();
    Dress();
    LvText->SetText(std::to_string(reached));
    Layout::Rebuild(*PassGroup);
}

void CollectEventPassScreen::showProgress() {
    NewLvGroup->SetActive(false);
    const int shown = m_run.PrevNum().AsInt(), collected = m_run.Num().AsInt();
    if (shown >= collected) return followLevel();

    const CCollectEventLv* reached = m_run.Levels().GetNumToLv(collected);
    GaugeBar->GaugeMax = static_cast<float>(m_cPrevLv->xNum.AsInt());
    GaugeBar->SetGauge(static_cast<float>(GaugeOf(*m_cPrevLv, shown).Value), true);
    GaugeBar->SetGauge(static_cast<float>(GaugeOf(*m_cPrevLv, collected).Value));
    m_run.PrevNum().SetInt(collected);
    if (reached->m_nLv > m_cPrevLv->m_nLv) {
        NewLvText->SetText(std::to_string(reached->m_nLv));
        NewLvGroup->SetActive(true);
        Lv1UpButton->SetInteractable(false);
        GameSnd::Play("event_levelup");
        return;
    }
    followLevel();
}

void CollectEventPassScreen::drawGauge() {
    if (NewLvGroup->ActiveSelf()) return;
    const CollectGauge gauge = GaugeOf(*m_cPrevLv, m_run.PrevNum().AsInt());
    GaugeBar->GaugeMax = static_cast<float>(gauge.Max);
    GaugeBar->SetGauge(static_cast<float>(gauge.Value));
}

void CollectEventPassScreen::followLevel() {
    Node* target = IsMaxLevel() ? CompletePass.Get() : nullptr;
    if (!target)
        if (prefabEventPass* row = Row(GetClearLevel() + 1)) target = row->GetNode();
    if (!target) return;
    Layout::Rebuild(*PassGroup);
    Scroll->SetNormalizedPosition(Scroll->NormalizedPositionOf(*target));
}

void CollectEventPassScreen::refreshButtons() {
    const bool bought = IsBuyPass();
    BuyButton->SetActive(!bought);
    if (!bought) {
        const std::string price = Main::IAPGetPrice(m_run.Product());
        if (price.empty()) {
            BuyText->SetTextKey("SHOP_BUY");
        } else {
            BuyText->SetText(price);
        }
    }
    Lv1UpButton->SetActive(!m_run.IsMaxLevel());
}

void CollectEventPassScreen::OnClickLevelUpComplete() {
    const int from = m_cPrevLv->m_nLv;
    m_run.PrevNum().SetInt(m_run.Num().AsInt());
    m_cLv = m_cPrevLv = m_run.Levels().GetNumToLv(m_run.Num().AsInt());
    const int to = m_cLv->m_nLv;
    NewLvGroup->SetActive(false);
    for (int a = 0; a < to - from; ++a)
        if (prefabEventPass* row = Row(from + a + 1)) row->SetActive(a * 0.2f - 0.1f);
    Lv1UpButton->SetInteractable(true);
    Lv1UpDiamondText->SetText(nvInteger::ToComma(m_cLv->xLv1Up.AsInt()));
    LvText->SetText(std::to_string(to));
    refreshButtons();
    drawGauge();
    followLevel();
}

void CollectEventPassScreen::OnClickLevelUp() {
    if (m_run.IsOver()) {
        Close();
        return m_run.RunLifecycleStep();
    }
    // The price is that of the level that the screen shows; a level that it has not shown yet waits for its tap.
    if (NewLvGroup->ActiveSelf()) return;
    if (m_run.IsMaxLevel()) {
        if (!IsBuyPass()) Main::Alert("#PASS_BUY_ALERT");
        return;
    }
    const int price = m_cPrevLv->xLv1Up.AsInt();
    if (!Player::inst()->UseDiamond(price)) return;
    Lv1UpButton->SetInteractable(false);
    Main::BuyItemLog("eventpass", price);
    m_run.LevelUpLog(GetClearLevel(), price);
    // One level's step, so that the progress within the level stays as it was; saved with the diamonds.
    m_run.Num().SetInt(m_run.Num().AsInt() + m_cLv->xNum.AsInt());
    Player::inst()->Save();
    m_bNumChanged = true;
    showProgress();
    if (!NewLvGroup->ActiveSelf()) Lv1UpButton->SetInteractable(true);
}

void CollectEventPassScreen::OnClickAddNum() {
    if (!Main::IsTestMode()) return;
    m_run.Num().SetInt(m_run.Num().AsInt() + nvRandom::Rand(5, 26));
    m_bNumChanged = true;
    showProgress();
}

void CollectEventPassScreen::OnClickBuyPass() {
    GameSnd::Play("click");
    if (m_run.IsOver()) {
        Close();
        return m_run.RunLifecycleStep();
    }
    if (IsBuyPass()) return purchaseSucceeded();
    if (m_run.DeliverOwedPass()) return purchaseSucceeded();
    if (m_bStartPurchase || !Main::CheckIAP()) return;
    Main::StartLoading(0.85f, 10);
    m_bStartPurchase = true;
    nvIAPMng::inst()->Purchase(m_run.Product());
}

void CollectEventPassScreen::OnIAPPurchase(const std::string& result, const std::string& productId) {
    if (!isVisible() || !m_bStartPurchase) return;
    // Another product's result is not this purchase's answer: it stays owed to its own screen.
    if (productId != m_run.Product()) return;
    Main::StopLoading();
    m_bStartPurchase = false;
    if (result == "OK" && m_run.DeliverPass()) purchaseSucceeded();
}

void CollectEventPassScreen::purchaseSucceeded() {
    for (const Ref<prefabEventPass>& row : m_rows)
        if (row) row->UnLock();
    for (int i = 0; i < CompletePassGroup->ChildCount(); ++i)
        if (const auto slot = CompletePassGroup->Child(i)->GetComponent<prefabCollectEventPassSlot>()) slot->UnLock();
    BuyButton->SetActive(false);
    EventTimer->SetTimer(m_run.EndDate().AsLong());
    if (const Ref<uiMerge> board = Main::MergeUI()) board->RefreshCollectEventTimers();
    m_bNumChanged = true;
    GameSnd::Play("chest_unlock");
}

MoneyPanel::GrantResult CollectEventPassScreen::OnRewardGrant(const nvItemPtr& item) {
    MoneyPanel::GrantResult grant = MoneyPanel::Grant(item, 1, true, 10);
    RewardQueueManager::RequestSave();
    return grant;
}

void CollectEventPassScreen::OnRewardComplete(const nvItemPtr& item, Vec2 from, const MoneyPanel::GrantResult* grant) {
    if (grant) {
        Money->AddPaid(*grant, from);
    } else {
        Money->Add(item, from, 1, false);
    }
    m_bNumChanged = true;
}

void CollectEventPassScreen::Close() {
    if (!isVisible()) return;
    m_nResetNum = m_run.Num().AsInt();
    GamePopup::Close();
    Main::HideBanner();
    if (m_bStartPurchase) Main::StopLoading();
    m_bStartPurchase = false;
    nvIAPMng::inst()->OnIAPPurchase.Unsubscribe(this);
    if (std::exchange(m_bNumChanged, false)) m_run.NumChanged().Raise();
    Player::inst()->Save();
    if (!m_run.IsMaxLevel() || !m_run.HasRow()) return;
    if (!m_run.IsAllClaimed()) return;
    m_run.CompleteLog();
    Player::inst()->CheckMergeFlag("make", m_run.BadgeChain(), m_run.Number());
    Main::OpenUI(m_run.EndScreen());
}

// ---- The second event's colours

Color uiCollectEvent2Pass::RowColor(int index) const {
    const CCollectEvent2* row = GameDataManager::inst()->CollectEvent2List->GetEvent(Run().Id().AsString());
    if (!row) return CollectEventPassScreen::RowColor(index);
    return index % 2 == 0 ? row->OddColor : row->EvenColor;
}

void uiCollectEvent2Pass::Dress() {
    const CCollectEvent2* row = GameDataManager::inst()->CollectEvent2List->GetEvent(Run().Id().AsString());
    if (!row) return;
    if (FreeText) FreeText->SetColor(row->FreeColor);
    if (CashText) CashText->SetColor(row->CashColor);
}
