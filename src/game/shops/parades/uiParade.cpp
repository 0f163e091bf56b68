#include "game/shops/parades/uiParade.h"

#include <algorithm>

#include "engine/animation/Tween.h"
#include "engine/core/Random.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutSource.h"
#include "framework/foundation/nvTransform.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/ads/nvAdsMng.h"
#include "framework/online/purchases/nvIAPMng.h"
#include "framework/services/G.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/passes/btnShopParade.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"
#include "game/shops/ShopPurchases.h"
#include "game/shops/parades/ParadeRules.h"
#include "game/shops/parades/prefabParadeItem.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/events/CParadeManager.h"
#include "game/town/Floors.h"
#include "game/town/floors/Prefab_ShopThumbnail.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(uiParade, GamePopup);
REGISTER_COMPONENT(uiParadeShop, uiParade);
REGISTER_COMPONENT(uiParadeSeason, uiParade);

namespace {

/// The road's top sits this far above the current step's cell.
constexpr float kRoadOffset = -123;

CParadeManager& Parades() {
    return *GameDataManager::inst()->ParadeManager;
}

}  // namespace

void uiParade::Describe(Schema<uiParade>& schema) {
    schema.Optional("TitleGroup", &uiParade::TitleGroup)
        .Field("ParadeList", &uiParade::ParadeList)
        .Field("ParadePrefab", &uiParade::ParadePrefab)
        .Optional("UnLockPrefab", &uiParade::UnLockPrefab)
        .Optional("UnLockGroup", &uiParade::UnLockGroup)
        .Optional("Money", &uiParade::Money);
}

void uiParade::onCreate() {
    nvLangMng::inst()->OnChangeLanguage.Subscribe(this, &uiParade::ChangeLanguage);
}

void uiParade::Open(nvEncryptDictionaryPtr parade) {
    if (isVisible()) return;
    if (!parade) parade = Player::inst()->xParade;
    OpenParade(parade, Parades().GetParade(parade->GetString("ID")));
}

bool uiParade::OpenParade(nvEncryptDictionaryPtr saved, const CParade* parade) {
    if (!parade || !saved) return false;
    xParade = std::move(saved);
    m_cParade = parade;
    show();
    Breadcrumb("Open");
    createParadeItem(parade->ID);
    nvIAPMng::inst()->OnIAPPurchase.Unsubscribe(this);
    nvIAPMng::inst()->OnIAPPurchase.Subscribe(this, &uiParade::OnIAPPurchase);
    m_cParadeItem = nullptr;
    m_bStartPurchase = false;
    // Asking loads an advert for the steps that take one.
    ShopPurchases::AdvertReady();
    for (int i = m_nSkipNum; i < ParadeList->ChildCount(); ++i) {
        if (const auto cell = ParadeList->Child(i)->GetComponent<prefabParadeItem>()) {
            cell->CancelParade();
            cell->Check();
            if (m_bLanguage) cell->ChangeLanguage();
        }
    }
    m_bLanguage = false;
    if (const Ref<nvHourTimer> timer = GetNode()->GetComponentInChildren<nvHourTimer>())
        timer->SetTimer(xParade->GetLong("Timer"));
    placeRoad(false);
    return true;
}

void uiParade::createParadeItem(const std::string& parade) {
    if (m_sParadeItem == parade) return;
    m_sParadeItem = parade;
    const std::vector<CParadeItem>& steps = Parades().GetParadeItems(parade);
    for (int i = 0; i < std::ssize(steps); ++i) {
        if (const auto cell =
                nvTransform::GetOrNewComponent<prefabParadeItem>(ParadeList, i + m_nSkipNum, ParadePrefab)) {
            cell->GetNode()->SetActive(true);
            cell->Set(*this, steps[i]);
        }
    }
    // A later parade with fewer steps must not leave the earlier one's last steps to be claimed.
    for (int i = m_nSkipNum + static_cast<int>(steps.size()); i < ParadeList->ChildCount(); ++i)
        ParadeList->Child(i)->SetActive(false);
    Layout::Rebuild(*ParadeList);
    if (TitleGroup) nvTransform::AllHideChildsIndexOf(TitleGroup, parade);
}

int uiParade::GetStep() const {
    return xParade ? xParade->GetInt("Step") + 1 : 1;
}

int uiParade::StepCount() const {
    return m_cParade ? ParadeRules::StepCount(m_cParade->ID) : 0;
}

float uiParade::GetParadePosition() const {
    const int last = m_nSkipNum + StepCount() - 1;
    if (last < m_nSkipNum) return 0;
    const Ref<Node> cell = ParadeList->Child(std::min(GetStep() + m_nSkipNum - 1, last));
    const Node* view = ParadeList->Parent();
    const float room = ParadeList->Size().y - (view ? view->Size().y : 0);
    return std::clamp(kRoadOffset - cell->AnchoredPosition().y, 0.0f, std::max(room, 0.0f));
}

void uiParade::placeRoad(bool animate) {
    const Vec2 at{ParadeList->AnchoredPosition().x, GetParadePosition()};
    if (!animate) return ParadeList->SetAnchoredPosition(at);
    Tween::AnchoredMove(ParadeList, at, 0.5f).SetEase(Ease::InSine).SetDelay(0.2f).OnComplete(this, [this] {
        nextStepOk();
    });
}

void uiParade::NextStep() {
    xParade->Add("Step", Main::Num1());
    if (GetStep() > StepCount()) return OnAllClear();
    placeRoad(true);
}

void uiParade::OnAllClear() {
    xParade->Update("Clear", 1);
    if (const Ref<uiLobby> lobby = Main::LobbyUI()) {
        if (xParade == Player::inst()->xCardAlbumParade)
            lobby->OnTimerEndCardAlbumParade();
        else
            lobby->OnTimerEndParade();
    }
}

void uiParade::nextStepOk() {
    const int index = GetStep() + m_nSkipNum - 1;
    if (index >= ParadeList->ChildCount()) return;
    const auto cell = ParadeList->Child(index)->GetComponent<prefabParadeItem>();
    if (!cell) return;
    cell->Check();
    if (!UnLockPrefab || !UnLockGroup) return;
    Ref<Node> effect;
    for (int i = 0; i < UnLockGroup->ChildCount() && !effect; ++i)
        if (!UnLockGroup->Child(i)->ActiveSelf()) effect = UnLockGroup->Child(i);
    if (!effect) effect = UnLockPrefab->Clone(UnLockGroup);
    effect->SetActive(true);
    effect->SetPosition(cell->GetLockPos());
    cell->SetUnLockEffect(*effect);
    const Vec2 to{G::_CX + Random::Range(-1.0f, 1.0f), effect->Position().y - G::_RY2};
    Tween::Jump(effect, to, 10, 1, 0.7f).SetEase(Ease::InSine).OnComplete(this, [effect] { effect->SetActive(false); });
    Tween::Scale(effect, 1.0f, 0.4f);
    Tween::Rotate(effect, Random::Range(-30.0f, 30.0f) - 15, 0.7f);
}

bool uiParade::ClosedAsOver() {
    if (!ParadeRules::IsTimeUp(*xParade)) return false;
    // The parade is over: nothing of it may be bought any more.
    Close();
    return true;
}

void uiParade::AdParade(prefabParadeItem& cell) {
    Main::StartLoading(0.85f, 10);
    m_cParadeItem = &cell;
    // No advert yet: the overlay runs out by itself, and the step stays to be claimed.
    if (!ShopPurchases::AdvertReady()) return cell.CancelParade();
    Main::StartLoading(0.85f, 10);
    const bool shown = nvAdsMng::inst()->ShowRewardedAd(
        ShopPurchases::kAdPlacement, Owned(this, [this](bool rewarded) { onRewardResult(rewarded); }));
    if (!shown) onRewardResult(false);
}

void uiParade::onRewardResult(bool rewarded) {
    const Ref<prefabParadeItem> cell = std::exchange(m_cParadeItem, nullptr);
    Main::StopLoading();
    if (!cell || !isVisible()) return;
    if (rewarded && cell->StepNumber() == GetStep())
        cell->OnBuyItem();
    else
        cell->CancelParade();
}

void uiParade::BuyParade(prefabParadeItem& cell) {
    if (ClosedAsOver() || !Main::CheckIAP()) return cell.CancelParade();
    Main::StartLoading(0.85f, 10);
    m_cParadeItem = &cell;
    m_bStartPurchase = true;
    nvIAPMng::inst()->Purchase(cell.GetParadeItem()->xInApp.AsString());
}

void uiParade::OnIAPPurchase(const std::string& result, const std::string& productId) {
    if (!isVisible() || !m_bStartPurchase || !m_cParadeItem) return;
    // Only the answer for the step being bought counts; another product's belongs to another screen.
    const std::string expected = m_cParadeItem->GetParadeItem()->xInApp.AsString();
    if (productId != expected) return Main::SendLog("$IAP", expected + "/" + productId);
    Main::StopLoading();
    m_bStartPurchase = false;
    const Ref<prefabParadeItem> cell = std::exchange(m_cParadeItem, nullptr);
    if (result != "OK") return cell->CancelParade();
    // The grant, the next step and the owed entry are saved together.
    cell->OnBuyItem();
    Player::inst()->InAppBuy_Pop(productId, true);
}

void uiParade::Close() {
    if (!isVisible()) return;
    nvIAPMng::inst()->OnIAPPurchase.Unsubscribe(this);
    if (std::exchange(m_bStartPurchase, false)) Main::StopLoading();
    m_cParadeItem = nullptr;
    GamePopup::Close();
}

// ---- The floor's parade

void uiParadeShop::Describe(Schema<uiParadeShop>& schema) {
    schema.Optional("ShopShopThumbnail", &uiParadeShop::ShopShopThumbnail)
        .Optional("ShopNameText", &uiParadeShop::ShopNameText);
}

void uiParadeShop::Open(nvEncryptDictionaryPtr) {
    if (isVisible()) return;
    const nvEncryptDictionaryPtr saved = Player::inst()->xShopParade;
    if (!OpenParade(saved, Parades().GetParade(saved->GetString("ID")))) return;
    const std::string floor = std::to_string(saved->GetInt("floorP"));
    if (ShopShopThumbnail) ShopShopThumbnail->LoadShop("f" + floor);
    if (ShopNameText) ShopNameText->SetText(Floors::Title("f" + floor));
}

void uiParadeShop::OnAllClear() {
    xParade->Update("Clear", 1);
    if (const Ref<uiLobby> lobby = Main::LobbyUI(); lobby && lobby->ShopParadeButton)
        lobby->ShopParadeButton->OnTimerEndParade();
}

// ---- The merge event's parade

void uiParadeSeason::Open(nvEncryptDictionaryPtr) {
    if (isVisible()) return;
    Player& player = *Player::inst();
    OpenParade(player.xEventMerge, player.EventMerge_GetParade());
}

void uiParadeSeason::BuyParade(prefabParadeItem& cell) {
    if (Player::inst()->EventMerge_IsExpiredTimer()) {
        // The merge event is over: its parade sells nothing more.
        cell.CancelParade();
        return Close();
    }
    uiParade::BuyParade(cell);
}

void uiParadeSeason::OnAllClear() {
    xParade->Update("NTimer", xParade->GetLong("Timer"));
    xParade->Update("ParadeState", 1);
    if (const Ref<uiLobby> lobby = Main::LobbyUI()) lobby->OnTimerEndParadeSeason();
}
