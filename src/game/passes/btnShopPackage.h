#pragma once

#include "engine/scene/Component.h"

struct CButtonShopPackage;

/// The town's button for a listed package. The feature is not there yet.
class btnShopPackage : public Component {
public:
    void Check(const CButtonShopPackage&) { SetActive(false); }
};
