#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "framework/foundation/cells/nvItem.h"

class AspectFitter;
class Image;
class Label;
class ReadyToPopEffect;
class uie_btn_detail;

/// A picture of a step's need, its treat or the final prize.
class uie_CoffeeTalkItem : public Component {
public:
    static void Describe(Schema<uie_CoffeeTalkItem>& schema);

    void SetItem(const nvItemPtr& item, const std::string& eventName);
    const nvItemPtr& GetItem() const { return m_item; }
    /// Off puts the picture back where it stood.
    void ActiveReadyToOpenEffect(bool active);
    void ScaleEffect(std::function<void()> callback);
    void ShinyEffect();

private:
    Ref<Image> _itemImage;
    Ref<Label> _itemCountText;
    Ref<Node> shinyEffect;
    Ref<AspectFitter> _aspectRatioFitter;
    Ref<ReadyToPopEffect> _readyToPopEffect;
    Ref<uie_btn_detail> _detailButton;

    nvItemPtr m_item;
    Vec2 initPos, initSize{1, 1};
};
