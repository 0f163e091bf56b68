#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/cells/nvItem.h"

/// The small button on a reward's icon that explains the item. The kit has it as `<ItemInfoButton/>`.
class uie_btn_detail : public Component {
public:
    static void Describe(Schema<uie_btn_detail>& schema);

    /// Binds it to an item, or to a box with these contents, and shows it only if there is something to tell.
    void Check(const std::string& itemId, std::vector<nvItemPtr> items = {});
    void OnClickItemInfo();

private:
    /// A box shows its contents in a bubble at `ItemPos`, or at the button, instead of in the window.
    bool IsSimple = false;
    Ref<Node> ItemPos;
    float ArrowRatio = -1;

    std::string m_sItem;
    std::vector<nvItemPtr> m_arrItemList;
};
