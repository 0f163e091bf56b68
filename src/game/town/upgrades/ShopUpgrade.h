#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Schema.h"
#include "game/town/floors/TimedReward.h"

class Image;
class Label;
class nvGauge;
class nvLongTouchDown;

/// The row in which stars buy one of a floor's upgrades: a level for a tap, and more while it is held.
class ShopUpgrade : public Component {
public:
    /// Hears of each level bought, with the row's icon and what the level changes.
    using OnUpgrade = std::function<void(const Image& icon, const FloorUpgrade& upgrade)>;

    static void Describe(Schema<ShopUpgrade>& schema);

    void Set(const std::string& floor, OnUpgrade onUpgrade);
    /// False at the highest level, and when the stars are short.
    bool OnClickUpgrade();

private:
    void Awake() override;
    void Refresh(bool atOnce);
    int Price() const;
    bool IsMaxLevel() const;
    std::string ValueText(int level) const;

    /// "time", "energy", "manager_time" or "manager_gold".
    std::string Code;
    Ref<Image> IconEffectImage;
    Ref<Label> StarText, LvText, StepText, PrevText, NextText;
    Ref<Node> NextGroup, MaxButton;
    Ref<nvGauge> Gauge;
    Ref<nvLongTouchDown> LongTouchDown;

    FloorUpgrade m_upgrade;
    OnUpgrade m_onUpgrade;
};
