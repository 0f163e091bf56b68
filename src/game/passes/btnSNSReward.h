#pragma once

#include "engine/scene/Component.h"

class MoneyPanel;
class uiOption;

/// A social link that pays once. Not there yet: no screen holds one.
class btnSNSReward : public Component {
public:
    void Check(uiOption* options) {}
    void SetReward(MoneyPanel* money) {}
};
