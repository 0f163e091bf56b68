#include "game/town/floors/btnMake.h"

#include <algorithm>
#include <optional>

#include "engine/animation/Tween.h"
#include "engine/ui/Label.h"
#include "framework/services/G.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/motion/zScalePumpLoop.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/town/Floors.h"
#include "game/town/level/mgLevel.h"
#include "game/town/managers/btnShopManager.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(btnMake, Component);

namespace {

constexpr int kFlyingPoints = 10;

/// Moves a node's pivot without moving the node on the screen.
void setPivot(Node& node, Vec2 pivot) {
    const Vec2 position = node.LocalPosition() + node.Size() * (pivot - node.Pivot()) * node.Scale().x;
    node.SetPivot(pivot);
    node.SetLocalPosition(position);
}

float LongerSide(const Node& node) {
    return std::max(node.Size().x, node.Size().y);
}

/// The tower's scale at which a picture fills most of the screen's width.
float CloseUpScale(const Node& picture) {
    const float share = LongerSide(picture) / G::RW;
    return share < 0.4f ? 2.5f : 1 / std::min(share, 0.85f);
}

/// The manager with the hire button, and the buy buttons that are already out.
std::vector<Rect> TakenPlaces(const Node& floor) {
    std::vector<Rect> taken;
    for (const Node* part : floor.Children()) {
        const Vec2 at = part->LocalPosition();
        const Ref<btnMake> decoration = part->GetComponent<btnMake>();
        if (part->GetComponent<btnShopManager>()) taken.push_back({at.x - 54, at.y + 30, 108, 156});
        if (decoration && decoration->IsBuyDeco()) {
            const Node& button = *decoration->GetBuyButton();
            taken.push_back(Rect::FromCorners(button.LocalPosition() - button.Size() / 2,
                                              button.LocalPosition() + button.Size() / 2));
        }
    }
    return taken;
}

/// The nearest place for a button that is under the awning, clear of the side menus, and not taken.
Vec2 FreePlaceNear(Vec2 wanted, Vec2 size, const Node& floor) {
    constexpr float kGrid = 12;
    const Vec2 low = floor.LocalRect().Min() + size / 2 + Vec2{36, 8};
    const Vec2 high = floor.LocalRect().Max() - size / 2 - Vec2{36, 52};
    const std::vector<Rect> taken = TakenPlaces(floor);
    std::optional<Vec2> best;
    for (Vec2 at = low; at.y <= high.y; at.y += kGrid) {
        for (at.x = low.x; at.x <= high.x; at.x += kGrid) {
            const Rect box = Rect::FromCorners(at - size / 2, at + size / 2);
            if (std::ranges::any_of(taken, [&](const Rect& other) { return other.Overlaps(box); })) continue;
            if (!best || Distance(at, wanted) < Distance(*best, wanted)) best = at;
        }
    }
    return best.value_or(wanted);
}

}  // namespace

void btnMake::Describe(Schema<btnMake>& schema) {
    schema.Field("ItemImage", &btnMake::ItemImage)
        .Field("BuyButton", &btnMake::BuyButton)
        .Field("PriceText", &btnMake::PriceText)
        .Field("Pump", &btnMake::Pump)
        .Handler("OnClickBuyDeco", &btnMake::OnClickBuyDeco);
}

int btnMake::GetStep() const {
    const std::string_view name = GetNode()->Name();
    return nvInteger::Parse(name.substr(name.find('@') + 1));
}

void btnMake::SetBuy(bool bought) {
    Show(bought);
    ItemImage->SetActive(bought);
    if (bought) DestroyBuyButton();
}

void btnMake::DestroyBuyButton() {
    if (BuyButton) BuyButton->DestroyNow();
}

bool btnMake::IsBought(int step, std::string_view boughtList) const {
    return GetStep() < step || Floors::IsListed(boughtList, GetNode()->Name());
}

bool btnMake::SetReadyBuy(int step, std::string_view boughtList, const nvEncrypt& price) {
    const bool bought = IsBought(step, boughtList);
    if (bought || GetStep() > step) {
        SetBuy(bought);
        return true;
    }
    m_xPrice = price;
    PriceText->SetText(nvInteger::ToComma(price.AsInt()));
    Show(true);
    ItemImage->SetActive(false);
    if (!IsBuyDeco()) RaiseBuyButton();
    RefreshPump();
    return false;
}

// The button leaves its place among the pictures, so that no furniture and no guest can cover it.
void btnMake::RaiseBuyButton() {
    Node* floor = GetNode()->Parent();
    const Vec2 wanted = GetNode()->LocalPosition() + BuyButton->LocalPosition();
    BuyButton->SetParent(floor);
    BuyButton->SetLocalPosition(FreePlaceNear(wanted, BuyButton->Size(), *floor));
    BuyButton->SetActive(true);
    BuyButton->SetScale(0);
    Tween::Scale(BuyButton, 1, 0.3f).SetEase(Ease::OutBack);
}

void btnMake::OnEnable() {
    if (!Player::inst()) return;
    Player::inst()->OnChangeGold.Subscribe(this, &btnMake::RefreshPump);
    RefreshPump();
}

void btnMake::OnDisable() {
    if (Player::inst()) Player::inst()->OnChangeGold.Unsubscribe(this);
}

void btnMake::RefreshPump() {
    if (!IsBuyDeco()) return;
    const bool affordable = Player::inst()->Gold() >= m_xPrice.AsInt();
    Pump->SetEnable(affordable);
    affordable ? Pump->Play() : Pump->Stop();
}

void btnMake::OnClickBuyDeco() {
    const Ref<Player> player = Player::inst();
    if (player->Gold() < m_xPrice.AsInt()) return Main::OpenUI("GoldPlay");

    GameSnd::Play("create");
    player->AddGold(-m_xPrice.AsInt());
    Main::LobbyUI()->BuyDeco(GetNode()->Name(), this);
    Main::LobbyUI()->SetScrollRect(false);
    SetBuy(true);
    ZoomIn();
}

// The tower is scaled about the decoration, which comes to the middle of the screen.
void btnMake::ZoomIn() {
    const Ref<Node> tower = Main::LobbyUI()->GetBLDGRect();
    const Vec2 pictureScale = ItemImage->Scale();
    const Vec2 pivot = tower->Pivot(), focus = tower->WorldToLocal(Position());
    ItemImage->SetScale(0);
    setPivot(*tower, pivot + Vec2{focus.x / tower->Size().x, focus.y / tower->Size().y});

    Tween::Sequence(this)
        .Append(Tween::Move(tower, {0, 0}, 0.5f))
        .Join(Tween::Scale(tower, CloseUpScale(*ItemImage), 0.5f).SetEase(Ease::OutCubic))
        .AppendCallback(this, [this, pictureScale] { Install(pictureScale); })
        .AppendInterval(1.2f)
        .Append(Tween::Scale(tower, 1, 0.17f))
        .Join(Tween::Move(tower, tower->Position(), 0.17f))
        .OnComplete(this, [this, tower, pivot] {
            setPivot(*tower, pivot);
            FinishPurchase();
        });
}

void btnMake::Install(Vec2 pictureScale) {
    GameSnd::Play("item_mount");
    const Ref<Node> effect = Instantiate(Main::LobbyUI()->DecoInstallEffect, GetNode()->Parent());
    effect->SetPosition(Position());
    effect->SetScale(LongerSide(*ItemImage) / kUnitsPerWorldUnit / 1.3f);
    effect->SetActive(true);
    Tween::Scale(ItemImage, pictureScale, 1.5f).SetEase(Ease::OutElastic, 0.6f);
}

void btnMake::FinishPurchase() {
    const Ref<uiLobby> lobby = Main::LobbyUI();
    lobby->SetScrollRect(true);
    lobby->BuyDecoComplete();
    lobby->CeremonyManager(GetNode()->Parent()->Name());
    lobby->Level->Add(Position(), kFlyingPoints);
    Player::inst()->OnExpUpdate.Raise();
}
