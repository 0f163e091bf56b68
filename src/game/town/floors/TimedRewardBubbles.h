#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Schema.h"
#include "game/town/floors/TimedReward.h"

class Button;
class Image;
class Label;
class MoneyCounter;
class ShineEffect;
class zScalePumpLoop;

/// A bubble on a floor that fills while a reward ripens, and lights up when it can be taken. It stays hidden until it
/// is set up, and counts only while it shows.
class TimedRewardBubble : public Component {
public:
    static void Describe(Schema<TimedRewardBubble>& schema);

    bool IsRewardable() const { return m_reward.IsReady(); }

protected:
    /// Only the first call for a floor that the tables know does anything.
    void SetUp(TimedReward reward);
    /// Reads the reward's period again.
    void Refresh();
    /// Flies the reward to that counter, if it is ready.
    void Collect(MoneyCounter& counter);
    virtual void ShowReady(bool ready);
    const std::string& Floor() const { return m_reward.Floor(); }

    Ref<Button> GetButton;
    Ref<Node> TimerGroup;

private:
    void OnEnable() override { Refresh(); }
    void OnDisable() override;
    void OnTimer(DateTime now);
    /// The time left and the fill, and whether the reward is ripe.
    bool ShowTime(TimedReward::Ripeness ripeness);

    Ref<Node> GetHelp, EffectImage;
    Ref<Image> FillImage;
    Ref<Label> TimeText;
    Ref<zScalePumpLoop> Pump;
    Ref<ShineEffect> Shine;

    TimedReward m_reward;
    /// Its turn to shine, from its floor and its kind.
    int m_shineTurn = 0;
    /// The seconds that TimeText tells.
    int64_t m_shownRemaining = -1;
};

/// The energy that a floor with a manager makes.
class ShopEnergyReward : public TimedRewardBubble {
public:
    static void Describe(Schema<ShopEnergyReward>& schema);

    /// Ignored while the floor has no manager.
    void SetEnergyReward(const std::string& floor);
    void OnUpdateEnergy() { Refresh(); }
    void OnClickRewardEnergy();
    void OnClickShopUpgrade();

private:
    void ShowReady(bool ready) override;
};

/// The gold that a manager makes.
class ShopGoldReward : public TimedRewardBubble {
public:
    static void Describe(Schema<ShopGoldReward>& schema);

    void SetGoldReward(const std::string& floor) { SetUp(TimedReward::Gold(floor)); }
    void OnUpdateGold() { Refresh(); }
    void OnRewardGold();
    /// Collects the gold, or while it ripens opens the manager's upgrades.
    void OnClickShopManager();
};
