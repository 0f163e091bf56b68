#pragma once

#include "game/passes/btnVipPackage.h"

/// The town's button for the one-plus-one package, with the same rules as the VIP button's.
class btnOnePlusOnePackage : public btnVipPackage {
public:
    void OnClickOnePlusOnePackage() { OnClickVipPackage(); }

protected:
    int State() override;
    void SetState(int state) override;
    int64_t EndTimer() override;
    bool OpenOffer() override;
};
