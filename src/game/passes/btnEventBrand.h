#pragma once

#include "engine/scene/Component.h"

struct CButtonEventBrand;

/// The town's button for a brand event. The feature is not there yet.
class btnEventBrand : public Component {
public:
    void Check(const CButtonEventBrand&) { SetActive(false); }
};
