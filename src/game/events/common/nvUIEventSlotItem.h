#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/cells/nvItem.h"

/// Shows one reward: its picture and its count.
class nvUIEventSlotItem : public Component {
public:
    void Init(const nvItemPtr& item);
};
