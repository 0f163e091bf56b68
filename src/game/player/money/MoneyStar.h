#pragma once

#include "game/player/money/MoneyCounter.h"
#include "game/player/money/SlideAway.h"

/// The star counter. Stars are never held, and screens call it directly.
class MoneyStar : public MoneyCounter {
public:
    static void Describe(Schema<MoneyStar>& schema);
    MoneyStar();

    void AddStar(Vec2 vec3Pos, Node* tfToPos, int n, int xBonus, float fSpeed) {
        FlyIn(vec3Pos, tfToPos, n, xBonus, fSpeed, false);
    }

private:
    int Balance() const override;
    void Grant(int n) override;
    Event<>& BalanceChanged() const override;
    void OnEnable() override;
    void OnFlyInStarting() override;
    void OnFirstIconLanded() override { BalanceChanged().Raise(); }
    void OnLastIconFaded() override;
    SlideAway Slider() const { return {StarGroup, 100}; }

    Ref<Node> StarGroup;
    bool IsAutoHide = false;
};
