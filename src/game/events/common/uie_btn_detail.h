#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/cells/nvItem.h"

/// The small button on a reward's icon that explains the item.
class uie_btn_detail : public Component {
public:
    /// Binds it to an item, or to a box with these contents.
    void Check(const std::string& itemId, std::vector<nvItemPtr> items = {});
};
