#include "game/town/floors/btnMake.h"

#include <algorithm>
#include <optional>

#include "engine/animation/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/G.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/motion/zScalePumpLoop.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/town/Floors.h"
#include "game/town/floors/TimedRewardBubbles.h"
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

constexpr float kCardGap = 14;

Rect Around(Vec2 middle, Vec2 size) {
    return Rect::FromCorners(middle - size / 2, middle + size / 2);
}

float OverlapArea(const Rect& a, const Rect& b) {
    const float width = std::min(a.Max().x, b.Max().x) - std::max(a.x, b.x);
    const float height = std::min(a.Max().y, b.Max().y) - std::max(a.y, b.y);
    return width > 0 && height > 0 ? width * height : 0;
}

/// The manager with the hire button, the reward bubbles, and the buy buttons that are out and placed. A manager may be
/// hired while the floor is still for sale, and the gold bubble then comes out beside the figure.
std::vector<Rect> TakenPlaces(const Node& floor) {
    std::vector<Rect> taken;
    for (const TimedRewardBubble* bubble : floor.GetComponentsInChildren<TimedRewardBubble>(Inactive::Include)) {
        const Node& node = *bubble->GetNode();
        taken.push_back(Around(floor.WorldToLocal(node.LocalToWorld(node.LocalRect().Center())), node.Size()));
    }
    for (const Node* part : floor.Children()) {
        const Vec2 at = part->LocalPosition();
        const Ref<btnMake> decoration = part->GetComponent<btnMake>();
        if (part->GetComponent<btnShopManager>()) taken.push_back({at.x - 54, at.y + 30, 108, 156});
        if (decoration && decoration->IsBuyDeco() && !decoration->IsUnplaced()) {
            const Node& button = *decoration->GetBuyButton();
            taken.push_back(Around(button.LocalPosition(), button.Size()));
        }
    }
    return taken;
}

struct Place {
    Vec2 at;
    float overlap = 0;
};

/// The nearest place for a button that is under the awning, clear of the side menus, and at least a gap away from
/// what is taken, since a card grows a little while it pumps. Where there is none, the one that overlaps least.
Place FreePlaceNear(Vec2 wanted, Vec2 size, const Node& floor, const std::vector<Rect>& taken) {
    constexpr float kGrid = 6;
    const Vec2 low = floor.LocalRect().Min() + size / 2 + Vec2{36, 8};
    const Vec2 high = floor.LocalRect().Max() - size / 2 - Vec2{36, 52};
    std::optional<Place> best;
    for (Vec2 at = low; at.y <= high.y; at.y += kGrid) {
        for (at.x = low.x; at.x <= high.x; at.x += kGrid) {
            const Rect box = Around(at, size + Vec2{2 * kCardGap, 2 * kCardGap});
            float overlap = 0;
            for (const Rect& other : taken) overlap += OverlapArea(box, other);
            if (!best || overlap < best->overlap ||
                (overlap == best->overlap && Distance(at, wanted) < Distance(best->at, wanted))) {
                best = Place{at, overlap};
            }
        }
    }
    return best.value_or(Place{wanted});
}

}  // namespace

void btnMake::Describe(Schema<btnMake>& schema) {
    schema.Field("ItemImage", &btnMake::ItemImage)
        .Field("Card", &btnMake::Card)
        .Field("CardPos", &btnMake::CardPos)
        // Made in play, and described so that a copy of a floor keeps its own.
        .Optional("BuyButton", &btnMake::BuyButton)
        .Optional("PriceText", &btnMake::PriceText)
        .Optional("Pump", &btnMake::Pump)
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
    MakeBuyButton();
    PriceText->SetText(nvInteger::ToComma(price.AsInt()));
    Show(true);
    ItemImage->SetActive(false);
    if (!IsBuyDeco()) RaiseBuyButton();
    RefreshPump();
    return false;
}

void btnMake::MakeBuyButton() {
    if (BuyButton) return;
    BuyButton = Card.Instantiate(GetNode());
    BuyButton->SetLocalPosition(CardPos);
    PriceText = BuyButton->GetComponentInChildren<Label>(Inactive::Include);
    Pump = BuyButton->GetComponentInChildren<zScalePumpLoop>(Inactive::Include);
    BuyButton->FindDeep("icon")->GetComponent<Image>()->SetSprite(ItemImage->GetComponent<Image>()->GetSprite());
    BuyButton->GetComponent<Button>()->OnClick.Subscribe(this, &btnMake::OnClickBuyDeco);
}

// The button leaves its place among the pictures, so that no furniture and no guest can cover it. It waits where its
// decoration wants it until the cards of its step are placed together.
void btnMake::RaiseBuyButton() {
    Node* floor = GetNode()->Parent();
    m_vWanted = GetNode()->LocalPosition() + BuyButton->LocalPosition();
    m_bUnplaced = true;
    BuyButton->SetParent(floor);
    BuyButton->SetLocalPosition(m_vWanted);
    BuyButton->SetActive(true);
    BuyButton->SetScale(0);
    Tween::Scale(BuyButton, 1, 0.3f).SetEase(Ease::OutBack);
}

// In every order of the cards, each takes the nearest free place that is left; the order whose cards overlap least, and
// then lie nearest to their decorations, wins.
void btnMake::PlaceTogether(const Node& floor, const std::vector<Ref<btnMake>>& onSale) {
    std::vector<btnMake*> cards;
    for (const Ref<btnMake>& card : onSale)
        if (card->IsBuyDeco() && card->m_bUnplaced) cards.push_back(card.Get());
    if (cards.empty()) return;
    std::ranges::sort(cards);
    const std::vector<Rect> placed = TakenPlaces(floor);

    std::vector<std::pair<btnMake*, Vec2>> best;
    float bestOverlap = 0, bestDistance = 0;
    int orders = 0;
    do {
        std::vector<Rect> taken = placed;
        std::vector<std::pair<btnMake*, Vec2>> places;
        float overlap = 0, distance = 0;
        for (btnMake* card : cards) {
            const Place place = FreePlaceNear(card->m_vWanted, card->BuyButton->Size(), floor, taken);
            places.emplace_back(card, place.at);
            overlap += place.overlap;
            distance += Distance(place.at, card->m_vWanted);
            taken.push_back(Around(place.at, card->BuyButton->Size()));
        }
        if (best.empty() || overlap < bestOverlap || (overlap == bestOverlap && distance < bestDistance)) {
            best = std::move(places);
            bestOverlap = overlap;
            bestDistance = distance;
        }
    } while (++orders < 24 && std::ranges::next_permutation(cards).found);

    for (const auto& [card, at] : best) {
        card->BuyButton->SetLocalPosition(at);
        card->m_bUnplaced = false;
    }
}

void btnMake::OnEnable() {
    if (!Player::inst()) return;
    Listen(Player::inst()->OnChangeGold, &btnMake::RefreshPump);
    RefreshPump();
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
