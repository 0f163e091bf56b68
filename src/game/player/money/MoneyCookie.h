#pragma once

#include "game/player/money/MoneyCounter.h"

/// The cookie counter. A pending charge already shows as spent.
class MoneyCookie : public MoneyCounter {
public:
    static void Describe(Schema<MoneyCookie>& schema);
    MoneyCookie();

    void AddCookie(Vec2 vec3Pos, Node* tfToPos, int n, int xBonus, float fSpeed, bool bPaid) {
        FlyIn(vec3Pos, tfToPos, n, xBonus, fSpeed, bPaid);
    }

private:
    int Balance() const override;
    void Grant(int n) override;
    Event<>& BalanceChanged() const override;
};
