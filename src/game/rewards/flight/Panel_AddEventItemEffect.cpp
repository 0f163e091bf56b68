#include "game/rewards/flight/Panel_AddEventItemEffect.h"

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/scene/Time.h"
#include "engine/ui/Label.h"
#include "framework/ui/effects/nvFlyEffect.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/nvUIEventItemNotifier.h"
#include "game/player/RewardHold.h"
#include "game/rewards/RewardItems.h"

REGISTER_COMPONENT(prefabEventRewardFlyItem, Component);
REGISTER_COMPONENT(uieEffectPoint, Component);
REGISTER_COMPONENT(Panel_AddEventItemEffect, Component);

// ---- An icon

void prefabEventRewardFlyItem::Awake() {
    m_flyItem = GetComponent<nvFlyEffect>();
}

void prefabEventRewardFlyItem::OnDisable() {
    // Stopping looks through every tween there is, which an icon that has landed can do without.
    if (std::exchange(m_moving, false)) m_flyItem->StopFly(false);
}

void prefabEventRewardFlyItem::SetSprite(const std::string& itemId) {
    m_flyItem->SetSprite(RewardItems::SpriteOf(itemId));
}

void prefabEventRewardFlyItem::Scatter(Node* target, Tween::Callback onArrive) {
    m_moving = true;
    const Vec2 offset = Vec2{Random::Range(0.3f, 0.8f), Random::Range(0.3f, 0.8f)}.Rotated(Random::Range(0.f, 360.f));
    GetNode()->SetScale(0);
    Tween::Scale(GetNode(), 1, 0.15f).SetEase(Ease::OutBack);
    Tween::Move(GetNode(), Position() + offset, Random::Range(0.2f, 0.35f))
        .SetEase(Ease::OutCubic)
        .OnComplete(this, [this, goal = Ref(target), onArrive = std::move(onArrive)] { Set(goal, onArrive); });
}

void prefabEventRewardFlyItem::Set(Node* target, Tween::Callback onArrive) {
    m_moving = true;
    GetNode()->SetScale(1);
    m_flyItem->SetFly(target, [this, onArrive = std::move(onArrive)] {
        m_moving = false;
        onArrive();
    });
}

// ---- The number

void uieEffectPoint::Describe(Schema<uieEffectPoint>& schema) {
    schema.Field("PointPrefab", &uieEffectPoint::PointPrefab);
}

void uieEffectPoint::Set() {
    m_prefabPoint.init(GetNode(), {}, PointPrefab);
}

void uieEffectPoint::Effect(Vec2 start, int count, Tween::Callback onDone) {
    Node* node = m_prefabPoint.NewPrefab(start.x, start.y);
    const Ref<Label> label = node->GetComponent<Label>();
    label->SetText(Format("{0}{1:n0}", count < 1 ? "" : "+", count));
    label->SetAlpha(1);
    node->SetAsLastSibling();
    node->SetScale(0);
    Tween::Sequence(node)
        .Append(Tween::Scale(node, 1, 0.7f).SetEase(Ease::OutBack, 5))
        .Append(Tween::MoveY(node, start.y + 0.2f, 1))
        .Join(Tween::Fade(label, 0, 1).SetEase(Ease::InExpo))
        .OnComplete(this, [node, onDone = std::move(onDone)] {
            onDone();
            node->SetActive(false);
        });
}

// ---- The panel

struct Panel_AddEventItemEffect::Flight {
    std::string eventName, itemId;
    int count;
    Vec2 start;
    Ref<Node> target;
    RewardHold::HandlePtr hold;
};

void Panel_AddEventItemEffect::Describe(Schema<Panel_AddEventItemEffect>& schema) {
    schema.Field("ItemList", &Panel_AddEventItemEffect::ItemList)
        .Field("EffectPoint", &Panel_AddEventItemEffect::EffectPoint)
        .Field("ItemPrefab", &Panel_AddEventItemEffect::ItemPrefab);
}

void Panel_AddEventItemEffect::Awake() {
    EffectPoint->Set();
}

/// Icons that are cut short must neither show again nor keep a count behind.
void Panel_AddEventItemEffect::OnDisable() {
    for (const auto& icon : m_icons) SetActiveIfAny(icon, false);
    m_freeIcons = m_icons;
    m_refPoint = 0;
    for (const FlightPtr& flight : std::exchange(m_flights, {})) RewardHold::Release(flight->hold);
}

bool Panel_AddEventItemEffect::AddEventItem(const nvItemPtr& item, Vec2 start, bool bPaid) {
    return AddEventItem(RewardItems::EventOf(item->xID.AsString()), item, start, bPaid);
}

bool Panel_AddEventItemEffect::AddEventItem(const std::string& eventName, const nvItemPtr& item, Vec2 start,
                                            bool bPaid) {
    const auto listener = nvUIEventItemNotifier::GetTopListener(eventName);
    if (!listener) return false;
    const int count = item->xNum.AsInt();
    const auto flight = std::make_shared<Flight>(eventName, item->xID.AsString(), count, start, listener->TargetPos);
    m_flights.push_back(flight);

    if (count > 1) {
        ++m_refPoint;
        // Once the panel has been hidden, the count that this number was part of is gone.
        EffectPoint->Effect(start, count,
                            Owned(this, [this, flight] { m_refPoint -= std::ranges::count(m_flights, flight); }));
    }
    flight->hold = RewardHold::Hold(RewardHold::KeyOfEvent(eventName), count);
    if (!bPaid) nvUIEventCenter::inst()->BuyEventItem(item, false);
    nvUIEventItemNotifier::Notify(eventName, -1);
    m_refPoint += std::max(count, 0);
    StartRoutine(Launch(flight));
    return true;
}

/// An icon is only made when it is due, so that a great reward costs no single frame much.
Routine Panel_AddEventItemEffect::Launch(FlightPtr flight) {
    constexpr float kBetweenIcons = 0.0025f;
    float elapsed = 0;
    for (int i = 0; i < flight->count; ++i) {
        for (; elapsed < i * kBetweenIcons; elapsed += Time::Delta()) co_await NextFrame();
        const auto icon = TakeIcon(flight->itemId, flight->start);
        const auto land = [this, flight, icon] { Land(*flight, icon); };
        flight->count == 1 ? icon->Set(flight->target, land) : icon->Scatter(flight->target, land);
    }
}

Ref<prefabEventRewardFlyItem> Panel_AddEventItemEffect::TakeIcon(const std::string& itemId, Vec2 start) {
    if (m_freeIcons.empty()) m_freeIcons.push_back(m_icons.emplace_back(Instantiate(ItemPrefab, ItemList)));
    const auto icon = m_freeIcons.back();
    m_freeIcons.pop_back();
    icon->SetActive(true);
    icon->GetNode()->SetPosition(start);
    icon->SetSprite(itemId);
    return icon;
}

void Panel_AddEventItemEffect::Land(const Flight& flight, const Ref<prefabEventRewardFlyItem>& icon) {
    icon->SetActive(false);
    m_freeIcons.push_back(icon);
    --m_refPoint;
    RewardHold::ReleasePart(flight.hold, 1);
    nvUIEventItemNotifier::Notify(flight.eventName, 1);
}

void Panel_AddEventItemEffect::AddEventItemTest(Vec2 start, Node* target) {
    const auto icon = TakeIcon("item_power_drink", start);
    icon->Set(target, [this, icon] { m_freeIcons.push_back(icon); });
}
