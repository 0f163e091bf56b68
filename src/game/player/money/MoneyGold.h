#pragma once

#include "game/player/money/MoneyCounter.h"

/// The gold counter.
class MoneyGold : public MoneyCounter {
public:
    static void Describe(Schema<MoneyGold>& schema);
    MoneyGold();

    void AddGold(Vec2 vec3Pos, Node* tfToPos, int n, int xBonus, float fSpeed, bool bPaid) {
        FlyIn(vec3Pos, tfToPos, n, xBonus, fSpeed, bPaid);
    }

private:
    int Balance() const override;
    void Grant(int n) override;
    Event<>& BalanceChanged() const override;
    void OnClickEvent();
};
