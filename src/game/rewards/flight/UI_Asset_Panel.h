#pragma once

#include "engine/scene/Component.h"
#include "framework/services/tools/AssetType.h"

class Label;
class ParticleSystem;

/// A counter of gold or stars that a ceremony lifts over its dim. Its number moves only when it is told to.
class UI_Asset_Panel : public Component {
public:
    using Action = std::function<void()>;

    static void Describe(Schema<UI_Asset_Panel>& schema);

    void RefreshAssetText() { Show(Goal()); }
    /// Shows the number as it was before `amount` came in, unless it is counting already.
    void ShowAmountBefore(int64_t amount);
    /// Counts from the number that shows to the balance.
    void RefreshAssetTextWithTime(float duration, float delay);

    /// Spends, with no check and no save, and flies icons out to the target. `afterFly` runs as each one lands.
    void UseAsset(int64_t amount, Node* target, Action afterFly = {});
    void PlayFlyAnimation(int64_t amount, Node* target, Action afterFly = {});
    int CalculateFlyCount(int64_t amount) const;

    Ref<Node> trs_Icon;
    Ref<ParticleSystem> ps_FlyingAsset_Effect_Start, ps_FlyingAsset_Effect_End;

protected:
    explicit UI_Asset_Panel(AssetType type) : assetType(type) {}

private:
    int64_t Goal() const;
    void Show(int64_t amount);
    Routine CountUp(float duration, float delay);
    Routine CRT_FlyAsset(int flyCount, Ref<Node> target, Action afterFly);

    AssetType assetType;
    Ref<Label> text_Amount;
    int64_t previous_Amount = 0;
    RoutineHandle m_count;
};

class UI_Asset_Panel_Gold : public UI_Asset_Panel {
public:
    UI_Asset_Panel_Gold() : UI_Asset_Panel(AssetType::gold) {}
};

class UI_Asset_Panel_Star : public UI_Asset_Panel {
public:
    UI_Asset_Panel_Star() : UI_Asset_Panel(AssetType::star) {}
};
