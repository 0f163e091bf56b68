#pragma once

#include "game/town/Cheer.h"
#include "game/town/upgrades/UpgradeScreen.h"

class Button;
class MoneyPanel;
class ShineEffect;
class nvScalePumpLoop;

/// The popup "ManagerUpgrade": a floor's manager, whose gold can be collected and upgraded here.
class uiManagerUpgrade : public UpgradeScreen {
public:
    static void Describe(Schema<uiManagerUpgrade>& schema);

    void Open(const std::string& floor, Action onChange) override;

private:
    void ShowReady(bool ready) override;
    void OnClickRewardGold();
    void OnClickCeremony();

    Ref<Rig> ManagerRig;
    std::vector<Ref<Node>> GoldEffectList;
    Ref<Button> RewardButton;
    /// Shows while the gold is being made.
    Ref<Node> MakeGoldRig;
    Ref<nvScalePumpLoop> GoldScalePump;
    Ref<ShineEffect> Shine;
    Ref<MoneyPanel> Money;

    Cheer m_cheer;
};
