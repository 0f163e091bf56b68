#include "game/shops/banks/BankPopup.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/ui/Label.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "framework/foundation/nvTransform.h"
#include "framework/online/purchases/nvIAPMng.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/events/common/nvUIEventSlotItem.h"
#include "game/orders/tiles/mgCopyBank.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"
#include "game/shops/banks/mgPigBank.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/shops/BankTables.h"

REGISTER_COMPONENT(BankPopup, GamePopup);
REGISTER_COMPONENT(uiPigBank, BankPopup);
REGISTER_COMPONENT(uiCopyBank, BankPopup);

namespace {

/// The width of a full gauge.
constexpr float kGaugeWidth = 400;
constexpr float kCloseAfterPurchase = 2.2f;

}  // namespace

void BankPopup::Describe(Schema<BankPopup>& schema) {
    schema.Field("TitleText", &BankPopup::TitleText)
        .Field("HelpText", &BankPopup::HelpText)
        .Field("AmountText", &BankPopup::AmountText)
        .Field("Step1Text", &BankPopup::Step1Text)
        .Field("Step2Text", &BankPopup::Step2Text)
        .Field("BuyText", &BankPopup::BuyText)
        .Field("GaugeBar", &BankPopup::GaugeBar)
        .Field("PayoutPos", &BankPopup::PayoutPos)
        .Field("Step1Pos", &BankPopup::Step1Pos)
        .Field("Timer", &BankPopup::Timer)
        .Field("Loading", &BankPopup::Loading)
        .Field("BonusGroup", &BankPopup::BonusGroup)
        .Field("BonusList", &BankPopup::BonusList)
        .Field("DiamondGroup", &BankPopup::DiamondGroup)
        .Optional("PlayBuyList", &BankPopup::PlayBuyList)
        .Field("Money", &BankPopup::Money)
        .Handler("OnClickBuy", &BankPopup::OnClickBuy);
}

void BankPopup::Open() {
    if (isVisible()) return;
    show();
    if (!refresh()) return;
    nvLangMng::inst()->OnChangeLanguage.Subscribe(this, [this] { m_bChangeLanguage = true; });

    const BankRow& row = *m_cRow;
    m_cItems.Set(row.xItems, [this] { setBonusItems(); }, true, true);

    const int capacity = row.xStep2.AsInt();
    const int shown = std::min(Book().Amount(), capacity);
    Timer->SetActive(true);
    if (const auto timer = Timer->GetComponentInChildren<nvHourTimer>(Inactive::Include))
        timer->SetTimer(Book().BuyEnd());
    AmountText->SetText(nvInteger::ToComma(MarkValue(shown)));
    GaugeBar->SetSize({kGaugeWidth * static_cast<float>(shown) / static_cast<float>(capacity), GaugeBar->Size().y});

    m_bBuyBank = isBuyBank();
    BuyText->SetText(m_bBuyBank ? Main::IAPGetPrice(row.xInApp.AsString()) : nvLangMng::GetText("PLAYGAME_START"));
    nvIAPMng::inst()->OnIAPPurchase.Subscribe(this, &BankPopup::OnIAPPurchase);
    Loading->SetActive(false);
    m_bCheck = false;
    ShowPictures(m_bBuyBank);
    if (m_bChangeLanguage) updateLanguage();
}

bool BankPopup::refresh() {
    const int step = Book().Step();
    if (m_nStep == step && m_cRow) return true;
    m_cRow = RowOf(step);
    if (!m_cRow) {
        OnClose();
        return false;
    }
    m_nStep = step;
    Step1Text->SetText(nvInteger::ToComma(MarkValue(m_cRow->xStep1.AsInt())));
    Step2Text->SetText(nvInteger::ToComma(MarkValue(m_cRow->xStep2.AsInt())));
    const float mark = m_cRow->xStep1.AsFloat() / m_cRow->xStep2.AsFloat();
    // The mark stands at its share of the gauge from the end where the gauge starts: the right, in a language read so.
    const float along = kGaugeWidth * mark;
    Step1Pos->SetAnchoredPosition({LayoutGroup::IsRightToLeft() ? -along : along, Step1Pos->AnchoredPosition().y});
    updateLanguage();
    return true;
}

void BankPopup::updateLanguage() {
    TitleText->SetText(nvLangMng::GetText(TextPrefix() + "_" + m_cRow->ID));
    HelpText->SetText(Format(nvLangMng::GetText(TextPrefix() + "_HELP"), MarkValue(m_cRow->xStep1.AsInt())));
    m_bChangeLanguage = false;
}

void BankPopup::setBonusItems() {
    BonusGroup->SetActive(m_cItems.Count() > 0);
    nvTransform::RecycleChilds<nvUIEventSlotItem>(
        BonusList, m_cItems.Items, [](nvUIEventSlotItem& cell, const nvItemPtr& item) { cell.Init(item); });
}

bool BankPopup::isBuyBank() const {
    return m_cRow && Book().Amount() >= m_cRow->xStep1.AsInt();
}

void BankPopup::ShowPictures(bool buy) const {
    const char* shown = buy ? "buy" : "play";
    if (const Ref<Node> picture = nvTransform::AllHideChilds(DiamondGroup, m_cRow->ID))
        nvTransform::AllHideChildsMatch(picture, shown);
    if (PlayBuyList) nvTransform::AllHideChildsMatch(PlayBuyList, shown);
}

void BankPopup::OnClickBuy() {
    GameSnd::Play("click");
    if (!isBuyBank()) return OnClose();
    if (Book().IsFull(*m_cRow)) return OnConfirmBuyOK();
    Main::BuyConfirm("#" + TextPrefix() + "_BUY_CONFIRM", 0, [this] { OnConfirmBuyOK(); }, BuyPay::None);
}

void BankPopup::OnConfirmBuyOK() {
    if (m_bStartPurchase || !isVisible()) return;
    Loading->SetActive(true);
    // A refused gate shows its own alert, and leaves nothing waiting.
    if (!Main::CheckIAP()) return Loading->SetActive(false);
    Main::StartLoading();
    m_bStartPurchase = true;
    nvIAPMng::inst()->Purchase(m_cRow->xInApp.AsString());
}

void BankPopup::OnIAPPurchase(const std::string& result, const std::string& productId) {
    if (!isVisible() || !m_bStartPurchase || !m_cRow) return;
    // Another screen's product is that screen's to grant.
    if (productId != m_cRow->xInApp.AsString()) return;
    Main::StopLoading();
    m_bStartPurchase = false;
    if (result != "OK") return Loading->SetActive(false);
    Grant(productId);
}

void BankPopup::Grant(const std::string& productId) {
    const Payout payout = PayoutOf(std::min(Book().Amount(), m_cRow->xStep2.AsInt()));
    std::string items;
    for (int i = 0; i < m_cItems.Count(); ++i) {
        const nvItemPtr& item = m_cItems[i];
        const Node* cell =
            i < static_cast<int>(BonusList->Children().size()) ? BonusList->Children()[i] : BonusList.Get();
        Money->Add(item, cell->Position());
        items += Format("{0}:{1},", item->xID.AsString(), item->xNum.AsInt());
    }
    GrantPayout(payout);
    NextStep(productId);
    // Saves what was granted with the delivery, in one write.
    Player::inst()->InAppBuy_Pop(productId);
    m_bCheck = true;
    Invoke(kCloseAfterPurchase, [this] { OnClose(); });
    Main::EventLog(m_cRow->EventLog);
    LogPurchase(payout, items);
}

void BankPopup::Close() {
    if (!isVisible()) return;
    CancelInvoke();
    nvIAPMng::inst()->OnIAPPurchase.Unsubscribe(this);
    nvLangMng::inst()->OnChangeLanguage.Unsubscribe(this);
    if (std::exchange(m_bStartPurchase, false)) Main::StopLoading();
    GamePopup::Close();
    if (std::exchange(m_bCheck, false)) OnChange().Raise();
}

// ---- The piggy bank

BankBook uiPigBank::Book() const {
    return mgPigBank::BookOf();
}

const BankRow* uiPigBank::RowOf(int step) const {
    return GameDataManager::inst()->PigBankManager->GetPigBank("bank" + std::to_string(step));
}

void uiPigBank::GrantPayout(const Payout& payout) {
    Money->Add("diamond", payout.amount, PayoutPos->Position(), 1, false);
}

void uiPigBank::NextStep(const std::string& productId) {
    Player::inst()->PigBank_NextStep(productId, false);
}

void uiPigBank::LogPurchase(const Payout& payout, const std::string& items) {
    Player::inst()->PigBank_log(Row()->ID, payout.amount, Row()->xStep2.AsInt() - payout.amount, items, "");
}

Event<>& uiPigBank::OnChange() const {
    return Player::inst()->OnChangePigBank;
}

// ---- The copy bank

BankBook uiCopyBank::Book() const {
    return mgCopyBank::BookOf();
}

const BankRow* uiCopyBank::RowOf(int step) const {
    return GameDataManager::inst()->CopyBankManager->GetCopyBank("copy" + std::to_string(step));
}

int uiCopyBank::MarkValue(int points) const {
    return static_cast<const CCopyBank*>(Row())->GetLvToNum(points);
}

BankPopup::Payout uiCopyBank::PayoutOf(int held) const {
    return {held, MarkValue(held)};
}

void uiCopyBank::GrantPayout(const Payout& payout) {
    const auto& bank = static_cast<const CCopyBank&>(*Row());
    if (payout.shown > 0) Money->Add(bank.xReward->xID.AsString(), payout.shown, PayoutPos->Position(), 1, false);
}

void uiCopyBank::NextStep(const std::string& productId) {
    Player::inst()->CopyBank_NextStep(productId, false);
}

void uiCopyBank::LogPurchase(const Payout& payout, const std::string& items) {
    const auto& bank = static_cast<const CCopyBank&>(*Row());
    Player::inst()->CopyBank_log(bank.ID, payout.shown, bank.GetStep2Num() - payout.shown, items, "");
}

Event<>& uiCopyBank::OnChange() const {
    return Player::inst()->OnChangeCopyBank;
}
