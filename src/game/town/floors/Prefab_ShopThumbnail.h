#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Schema.h"

/// Shows a still copy of one floor of the town in the middle of its node, at the size that it has in the tower.
class Prefab_ShopThumbnail : public Component {
public:
    static void Describe(Schema<Prefab_ShopThumbnail>&) {}

    /// The floor being decorated shows only what has been bought; any other is complete.
    void LoadShop(const std::string& floor);
};
