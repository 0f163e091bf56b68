#pragma once

#include "game/passes/uiPass.h"
#include "game/shell/GamePopup.h"

class btnSeasonPass;

/// "SeasonPass_" and a code: a season pass's steps, opened from its town button. `PassGroup` holds one page a
/// season, named from its code; opening the screen by name without a button does nothing.
class ui_SeasonPass : public GamePopup, public PassHost {
public:
    static void Describe(Schema<ui_SeasonPass>& schema);

    void onOpen() override {}
    void Open(btnSeasonPass& button);
    void Close() override;
    uiPass* GetPass() const { return m_cPass.Get(); }

    void OnBuyPass() override;
    MoneyPanel* PassMoney() const override { return Money.Get(); }

private:
    void OnClickTestLevelUp();

    Ref<Node> PassGroup;
    Ref<MoneyPanel> Money;
    Ref<uiPass> m_cPass;
    Ref<btnSeasonPass> m_cButtonSeasonPass;
};
