#pragma once

#include "engine/scene/Component.h"

/// The banner that says whether power mode has gone on or off.
class uiPowerModeOnOff : public Component {
public:
    void ShowOn(bool on);
};
