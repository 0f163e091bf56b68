#include "game/rewards/events/EventRewardBox.h"

#include "engine/animation/Tween.h"
#include "engine/render/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/effects/TweenUtil.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/uie_btn_detail.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(EventRewardBox, Component);

void EventRewardBox::Describe(Schema<EventRewardBox>& schema) {
    schema.Field("boxImage", &EventRewardBox::boxImage)
        .Optional("shinyEffect", &EventRewardBox::shinyEffect)
        .Field("check", &EventRewardBox::check)
        .Field("countParentObj", &EventRewardBox::countParentObj)
        .Field("countText", &EventRewardBox::countText)
        .Field("initScale", &EventRewardBox::initScale)
        .Optional("ItemInfo", &EventRewardBox::ItemInfo)
        .Field("isEarn", &EventRewardBox::isEarn);
}

void EventRewardBox::Init(const std::string& eventName, const nvItemPtr& item) {
    const std::string id = item->xID.AsString();
    const auto events = nvUIEventCenter::inst();
    SetActive(true);
    boxImage->SetSprite(events ? events->GetRewardSprite(id) : Main::GetSprite(id));
    boxImage->SetNativeSize();
    SetEarn(false);
    if (shinyEffect) shinyEffect->SetEnabled(false);
    initPos = boxImage->GetNode()->LocalPosition();
    SetCountText(item->xNum.AsInt());
    if (ItemInfo) ItemInfo->Check(eventName + "/" + id);
}

void EventRewardBox::SetCountText(int count) {
    countParentObj->SetActive(count > 1);
    countText->SetText(nvInteger::ToComma(count));
}

void EventRewardBox::SetEarn(bool earned) {
    isEarn = earned;
    check->SetActive(earned);
    boxImage->SetAlpha(earned ? 0.5f : 1);
    if (shinyEffect) shinyEffect->SetEnabled(!earned);
    if (const auto badge = countParentObj->GetComponent<Image>()) badge->SetAlpha(boxImage->Alpha());
}

void EventRewardBox::SetScaleMultiple(float ratio) {
    boxImage->GetNode()->SetScale(initScale * ratio);
}

void EventRewardBox::ShinyEffect() {
    if (!shinyEffect) return;
    shinyEffect->SetEnabled(true);
    shinyEffect->Play();
}

void EventRewardBox::JumpEffect(std::function<void()> onJumped) {
    Node* boxRect = boxImage->GetNode();
    Tween::KillAll(boxRect);
    TweenUtil::ShakeUIEffect(boxRect);
    Tween::LocalJump(boxRect, initPos + Vec2{0, 10}, 1, 1, 1).OnComplete(this, [=, this] {
        Tween::LocalMove(boxRect, initPos, 0.5f).SetEase(Ease::InQuad);
        if (onJumped) onJumped();
    });
}
