#pragma once

#include "game/shell/GamePopup.h"

class Label;

/// "ZevevSpecialGift": a starter who runs out of diamonds is given some, once per gift code of the remote
/// configuration ("jgiftCode", "jgiftDiamond"). Its button and the back key both take the gift.
class uiZevevBonus : public GamePopup {
public:
    static void Describe(Schema<uiZevevBonus>& schema);

    void onOpen() override { Open(); }
    void Open();
    void Close() override;
    void OnBackKeyClicked() override { OnClickReward(); }

private:
    void OnClickReward();

    Ref<Label> DiamondText;
};
