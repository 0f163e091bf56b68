#pragma once

#include <string>

#include "game/passes/uiPass.h"
#include "game/shell/GamePopup.h"

/// "PassCenter": the four passes of check-in days, levels, merges and orders, one a tab, each with a badge while it
/// has a reward to take.
class uiPassCenter : public GamePopup, public PassHost {
public:
    static void Describe(Schema<uiPassCenter>& schema);

    void onOpen() override { Open(); }
    void Open();
    void Close() override;
    void CheckNew(const std::string& code);
    uiPass* GetPass(const std::string& code) const;

    void OnBuyPass() override;
    MoneyPanel* PassMoney() const override { return Money.Get(); }
    void OnPassClaim(const std::string& code) override { CheckNew(code); }

private:
    Ref<Node> CheckInNew, CheckInAdNew, LevelNew, MergeNew, MakeNew;
    Ref<uiPass> CheckInPass, LevelPass, MergePass, MissionPass;
    Ref<MoneyPanel> Money;
};
