#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/cells/nvItem.h"

class Image;
class Label;
class uie_btn_detail;

/// Shows one reward: its picture, its count when above 1, and a tick once it is received. The kit has it as
/// `<EventSlot/>`.
class nvUIEventSlotItem : public Component {
public:
    static void Describe(Schema<nvUIEventSlotItem>& schema);

    void Init(const nvItemPtr& item);
    const nvItemPtr& GetItem() const { return m_cItem; }
    /// Does nothing to a slot with no tick.
    void SetCheck(bool checked);
    /// Stamps the tick down from `from` times its size.
    void PlayCheck(float from, float seconds);

    Ref<Image> ItemImage;
    Ref<Label> NumText;
    Ref<Node> CheckImage;
    Ref<uie_btn_detail> ItemInfo;

private:
    nvItemPtr m_cItem;
};
