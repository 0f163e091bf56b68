#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"
#include "framework/foundation/cells/nvItem.h"
#include "framework/services/pools/zPrefabPool.h"

class nvFlyEffect;

/// One of an event item's flying icons. Hiding it ends its flight with no arrival.
class prefabEventRewardFlyItem : public Component {
public:
    void SetSprite(const std::string& itemId);
    /// Pops out to a place nearby first.
    void Scatter(Node* target, Tween::Callback onArrive);
    void Set(Node* target, Tween::Callback onArrive);

private:
    void Awake() override;
    void OnDisable() override;

    Ref<nvFlyEffect> m_flyItem;
    bool m_moving = false;
};

/// The "+n" that floats up from where event items set out.
class uieEffectPoint : public Component {
public:
    static void Describe(Schema<uieEffectPoint>& schema);

    void Set();
    void Effect(Vec2 start, int count, Tween::Callback onDone);

private:
    Ref<Node> PointPrefab;
    zPrefabPool m_prefabPoint;
};

/// Flies event items to their event's button, one icon a unit, and holds the event's count back until each has landed.
/// Positions are in world units.
class Panel_AddEventItemEffect : public Component {
public:
    static void Describe(Schema<Panel_AddEventItemEffect>& schema);

    /// Grants the item unless `bPaid`. False, with nothing done, when its event has no button.
    bool AddEventItem(const nvItemPtr& item, Vec2 start, bool bPaid);
    /// The same, for an event that is already known.
    bool AddEventItem(const std::string& eventName, const nvItemPtr& item, Vec2 start, bool bPaid);
    bool IsAllRewardCompleted() const { return m_refPoint == 0; }
    /// One icon, which grants and counts nothing.
    void AddEventItemTest(Vec2 start, Node* target);

private:
    struct Flight;
    using FlightPtr = std::shared_ptr<Flight>;

    void Awake() override;
    void OnDisable() override;
    Routine Launch(FlightPtr flight);
    Ref<prefabEventRewardFlyItem> TakeIcon(const std::string& itemId, Vec2 start);
    void Land(const Flight& flight, const Ref<prefabEventRewardFlyItem>& icon);

    Ref<Node> ItemList;
    Ref<uieEffectPoint> EffectPoint;
    Ref<prefabEventRewardFlyItem> ItemPrefab;

    /// There may be thousands of icons, so the free ones are listed and never searched for.
    std::vector<Ref<prefabEventRewardFlyItem>> m_icons, m_freeIcons;
    std::vector<FlightPtr> m_flights;
    /// Icons and numbers that have not yet arrived.
    int m_refPoint = 0;
};
