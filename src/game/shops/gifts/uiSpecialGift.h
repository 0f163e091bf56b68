#pragma once

#include "game/shell/GamePopup.h"

class Label;
class nvPopupEffect;

/// "SpecialGift": a present of diamonds and energy that a campaign of the remote configuration hands out once per
/// campaign code, for free or for watching an advert.
class uiSpecialGift : public GamePopup {
public:
    static void Describe(Schema<uiSpecialGift>& schema);

    void Open();
    void onOpen() override { Open(); }
    void Close() override;

private:
    void updateRewardItems();
    void OnClickRewardItems();
    void onRewardResult(bool rewarded);
    void rewardItemsOK();

    Ref<Node> FreeButton, AdButton, DiamondGroup, EnergyGroup;
    Ref<Label> DiamondText, EnergyText;
    bool m_bRewarded = false;
    bool m_bEntrance = false;
    /// The popup's entrance, in which the claim button that shows pops in.
    Ref<nvPopupEffect> m_cEffect;
};
