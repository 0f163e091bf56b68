#pragma once

#include <functional>

#include "engine/scene/Component.h"

class mgSlot;

/// A token that flies to a sealed cell and breaks its seal, whatever its level. It hides when it has landed.
class prefabUnSeal : public Component {
public:
    void UnSeal(mgSlot* slot, float delay, std::function<void()> onLanded = {});

private:
    void Fly(Ref<mgSlot> slot, std::function<void()> onLanded);
};
