#pragma once

#include "game/player/money/MoneyCounter.h"

class Image;
class ItemEnergy;

/// A counter of energy. Below the limit it also shows a refill gauge and the time to the next point.
class EnergyCounter : public MoneyCounter {
public:
    static void Describe(Schema<EnergyCounter>& schema);

    void AddEnergy(Vec2 vec3Pos, Node* tfToPos, int n, int xBonus, float fSpeed, bool bPaid) {
        FlyIn(vec3Pos, tfToPos, n, xBonus, fSpeed, bPaid);
    }
    void StopChargeEnergy() { m_corEnergy.Stop(); }

protected:
    using MoneyCounter::MoneyCounter;

    virtual ItemEnergy& Source() const = 0;
    void OnEnable() override;

private:
    int Balance() const override;
    void Grant(int n) override;
    Event<>& BalanceChanged() const override;
    void OnBalanceChanged() override;
    void OnFirstIconLanded() override { BalanceChanged().Raise(); }
    Routine OnChargeEnergy(float fDelayTime);

    Ref<Image> FillEnergyImage;
    Ref<Node> EnergyRig;
    Ref<Node> TimeGroup;
    Ref<Label> TimeText;

    RoutineHandle m_corEnergy;
};
