#pragma once

#include "game/player/money/MoneyCounter.h"

/// The diamond counter.
class MoneyDiamond : public MoneyCounter {
public:
    static void Describe(Schema<MoneyDiamond>& schema);
    MoneyDiamond();

    void AddDiamond(Vec2 vec3Pos, Node* tfToPos, int n, int xBonus, float fSpeed, bool bPaid) {
        FlyIn(vec3Pos, tfToPos, n, xBonus, fSpeed, bPaid);
    }

private:
    void OnClickDiamondShop();
    int Balance() const override;
    void Grant(int n) override;
    Event<>& BalanceChanged() const override;
};
