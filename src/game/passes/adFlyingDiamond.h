#pragma once

#include "engine/scene/Component.h"

/// The box that flies over the town with diamonds for an advert. The feature is not there yet.
class adFlyingDiamond : public Component {
public:
    void Check() { SetActive(false); }
};
