#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/cells/nvItem.h"

class Image;
class Label;
class ShineEffect;
class uie_btn_detail;

/// A reward that waits along an event's track: its picture, its count and, once earned, a tick. The screen file of this
/// name is its template.
class EventRewardBox : public Component {
public:
    static void Describe(Schema<EventRewardBox>& schema);

    void Init(const std::string& eventName, const nvItemPtr& item);
    void SetCountText(int count);
    void SetEarn(bool earned);
    bool IsEarn() const { return isEarn; }
    void SetScaleMultiple(float ratio);
    void ShinyEffect();
    /// `onJumped` does not wait for the box to settle again.
    void JumpEffect(std::function<void()> onJumped = {});

private:
    void Awake() override { SetEarn(isEarn); }

    Ref<Image> boxImage;
    Ref<ShineEffect> shinyEffect;
    Ref<Node> check, countParentObj;
    Ref<Label> countText;
    Vec2 initScale{1, 1};
    Ref<uie_btn_detail> ItemInfo;

    Vec2 initPos;
    bool isEarn = false;
};
