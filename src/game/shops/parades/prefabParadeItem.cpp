#include "game/shops/parades/prefabParadeItem.h"

#include "engine/animation/Tween.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/sound/GameSnd.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"
#include "game/shops/diamond/ShopSpecialSlotItem.h"
#include "game/shops/parades/uiParade.h"
#include "game/tables/events/CParadeManager.h"

REGISTER_COMPONENT(prefabParadeItem, Component);
REGISTER_COMPONENT(prefabParadeShopItem, prefabParadeItem);
REGISTER_COMPONENT(prefabParadeSeasonItem, prefabParadeItem);

namespace {
/// Longer than this, a step's "inapp" is a store product; "ad" is an advert; anything else is free.
constexpr size_t kFreeLength = 5;
}  // namespace

void prefabParadeItem::Describe(Schema<prefabParadeItem>& schema) {
    schema.Field("ItemList", &prefabParadeItem::ItemList)
        .Field("FreeButton", &prefabParadeItem::FreeButton)
        .Field("ADButton", &prefabParadeItem::ADButton)
        .Field("BuyButton", &prefabParadeItem::BuyButton)
        .Field("Clear", &prefabParadeItem::Clear)
        .Optional("Lock", &prefabParadeItem::Lock)
        .Field("BuyText", &prefabParadeItem::BuyText)
        .Optional("BGImage", &prefabParadeItem::BGImage)
        .Optional("Loading", &prefabParadeItem::Loading)
        .Handler("OnClickGetItem", &prefabParadeItem::OnClickGetItem);
}

bool prefabParadeItem::IsAdvertStep() const {
    return m_cParadeItem && m_cParadeItem->xInApp.AsString() == "ad";
}

bool prefabParadeItem::IsPaidStep() const {
    return m_cParadeItem && !IsAdvertStep() && m_cParadeItem->xInApp.AsString().size() > kFreeLength;
}

int prefabParadeItem::StepNumber() const {
    return m_cParadeItem ? m_cParadeItem->xNo.AsInt() : 0;
}

void prefabParadeItem::Set(uiParade& screen, const CParadeItem& step) {
    m_uiParade = &screen;
    m_cParadeItem = &step;
    GetNode()->SetName("step" + step.xNo.AsString());
    if (!std::exchange(m_bHomeKept, true)) m_vHome = GetNode()->AnchoredPosition();
    ADButton->SetActive(IsAdvertStep());
    BuyButton->SetActive(IsPaidStep());
    FreeButton->SetActive(!IsAdvertStep() && !IsPaidStep());
    m_btnActive = IsAdvertStep() ? ADButton : IsPaidStep() ? BuyButton : FreeButton;
    if (IsPaidStep()) BuyText->SetText(Main::IAPGetPrice(step.xInApp.AsString()));
    const CParade* parade = screen.GetParade();
    if (BGImage && parade) BGImage->SetColor(parade->BgColor);
    const Color tint = parade ? parade->ItemBgColor : Color::White();
    m_cItems.Set<ShopSpecialSlotItem>(step.xItems, ItemList, ShopSpecialSlotItem::Binder(tint));
    m_tfLock = m_btnActive->FindDeep("imgLock");
    if (!m_tfLock) m_tfLock = Lock;
    Check();
}

void prefabParadeItem::OnEnable() {
    if (m_cParadeItem) m_cItems.Refilter();
}

void prefabParadeItem::Check() {
    if (!m_uiParade || !m_cParadeItem) return;
    const int current = m_uiParade->GetStep();
    SetLock(current < StepNumber());
    SetClear(StepNumber() < current);
}

void prefabParadeItem::SetLock(bool locked) {
    if (m_tfLock) m_tfLock->SetActive(locked);
}

void prefabParadeItem::SetClear(bool cleared) {
    Clear->SetActive(cleared);
    if (m_btnActive) m_btnActive->SetActive(!cleared);
}

void prefabParadeItem::ChangeLanguage() {
    if (BuyButton->ActiveSelf() && m_cParadeItem) BuyText->SetText(Main::IAPGetPrice(m_cParadeItem->xInApp.AsString()));
}

Vec2 prefabParadeItem::GetLockPos() const {
    return m_tfLock ? m_tfLock->Position() : Vec2{};
}

void prefabParadeItem::SetUnLockEffect(Node& effect) const {
    if (!m_tfLock) return;
    effect.SetScale(m_tfLock->Scale());
    effect.SetRotation(m_tfLock->Rotation());
}

void prefabParadeItem::OnClickGetItem() {
    if (!m_uiParade || !m_cParadeItem) return;
    if (m_uiParade->GetStep() != StepNumber()) {
        GameSnd::Play("pingpong", 0.5f);
        Tween::KillAll(GetNode());
        GetNode()->SetAnchoredPosition(m_vHome);
        Tween::ShakePosition(GetNode(), {5.6f, 5.6f}, 0.5f, 30, 0, true).OnComplete(this, [this] {
            GetNode()->SetAnchoredPosition(m_vHome);
        });
        return;
    }
    if (Loading && Loading->ActiveSelf()) return;
    GameSnd::Play("click");
    if (IsAdvertStep() && AdvertFromScreen()) {
        if (Loading) Loading->SetActive(true);
        return m_uiParade->AdParade(*this);
    }
    if (!IsPaidStep()) return OnBuyItem();
    if (Loading) Loading->SetActive(true);
    m_uiParade->BuyParade(*this);
}

void prefabParadeItem::OnBuyItem() {
    if (!m_uiParade || !m_cParadeItem) return;
    if (Loading) Loading->SetActive(false);
    GameSnd::Play("button_claim");
    MoneyPanel* money = m_uiParade->GetMoney();
    for (int i = 0; i < std::ssize(m_cItems.Items); ++i) {
        const nvItemPtr& item = m_cItems.Items[i];
        const Ref<Node> slot = i < ItemList->ChildCount() ? ItemList->Child(i) : Ref<Node>(GetNode());
        if (money)
            money->Add(item, slot->Position(), 1, false);
        else
            MoneyPanel::Grant(item);
    }
    SetClear(true);
    // The rewards and the step are saved together, before anything flies.
    m_uiParade->NextStep();
    Player::inst()->Save();
}

void prefabParadeItem::CancelParade() {
    if (Loading) Loading->SetActive(false);
}
