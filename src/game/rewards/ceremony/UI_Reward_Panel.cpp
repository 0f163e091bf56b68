#include "game/rewards/ceremony/UI_Reward_Panel.h"

#include "engine/animation/Rig.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/text/nvInteger.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/rewards/RewardItems.h"

REGISTER_COMPONENT(UI_Reward_Panel, Component);

void UI_Reward_Panel::Describe(Schema<UI_Reward_Panel>& schema) {
    schema.Field("canvasGroup", &UI_Reward_Panel::canvasGroup)
        .Field("RewardIconRoot", &UI_Reward_Panel::RewardIconRoot)
        .Field("icon", &UI_Reward_Panel::icon)
        .Field("rig_RewardBox", &UI_Reward_Panel::rig_RewardBox)
        .Field("ps_BoxOpen", &UI_Reward_Panel::ps_BoxOpen)
        .Field("image_CardPackIcon", &UI_Reward_Panel::image_CardPackIcon)
        .Field("text_Amount", &UI_Reward_Panel::text_Amount)
        .Field("badge_Root", &UI_Reward_Panel::badge_Root);
}

void UI_Reward_Panel::Awake() {
    rig_RewardBox->OnEvent.Subscribe(this, &UI_Reward_Panel::OnRigEvent);
}

void UI_Reward_Panel::OnDisable() {
    StopMoving();
    Tween::KillAll(canvasGroup);
}

void UI_Reward_Panel::OnRigEvent(const std::string& name) {
    if (name.starts_with("SND_")) RewardItems::PlaySound(name.substr(4));
    if (name == "eff_open") ps_BoxOpen->Restart();
}

void UI_Reward_Panel::Refresh(bool showBadge) {
    GetNode()->SetScale(1);
    canvasGroup->SetAlpha(1);
    ShowPicture(true);
    icon->SetActive(!reward->IsBoxOrCardPack());
    rig_RewardBox->SetActive(reward->IsBox());
    image_CardPackIcon->SetActive(reward->IsCardPack());
    badge_Root->SetActive(showBadge);
    SetAmountText(*reward->item);

    const std::string id = reward->assetType();
    if (reward->IsBox()) {
        SetBoxClosedPose(GetBoxAnimationName(BoxName(), "get"));
    } else if (reward->IsCardPack()) {
        const SpritePtr sprite = RewardItems::SpriteOf(nvUIEventCenter::ToActualCardPackId(id));
        if (!sprite || sprite->name == "icon_no") Log::Error("No sprite found for reward: {}", id);
        image_CardPackIcon->SetSprite(sprite);
    } else {
        icon->SetSprite(RewardItems::SpriteOf(id));
    }
}

void UI_Reward_Panel::SetAmountText(const nvItem& item) {
    text_Amount->SetActive(item.xNum.AsInt() > 1);
    text_Amount->SetText(nvInteger::ToComma(item.xNum.AsInt()));
}

void UI_Reward_Panel::Ani_Boing() {
    Node* node = GetNode();
    StopMoving();
    Tween::Sequence(node)
        .Append(Tween::Scale(node, 1.5f, 0.2f).SetEase(Ease::OutBack))
        .Append(Tween::Scale(node, 1, 0.3f).SetEase(Ease::InOutQuad))
        .OnComplete(this, [this, node] {
            SetAmountText(*reward->item);
            Tween::LocalMoveY(node, node->LocalPosition().y + 20, 1)
                .SetEase(Ease::InOutSine)
                .SetDelay(Random::Value())
                .SetLoops(Tween::Forever, LoopType::Yoyo);
        });
}

void UI_Reward_Panel::Vanish(float scale, float growTime, float fadeDelay, float fadeTime, Ease ease) {
    StopMoving();
    Tween::Scale(GetNode(), scale, growTime).SetEase(ease);
    Tween::Fade(canvasGroup, 0, fadeTime).SetDelay(fadeDelay).OnComplete(this, [this] { SetActive(false); });
}

std::string UI_Reward_Panel::GetBoxAnimationName(const std::string& boxName, const std::string& kind) {
    return (boxName.empty() ? DEFAULT_BOX_NAME : boxName) + "_" + kind;
}

std::string UI_Reward_Panel::BoxName() {
    const std::string id = reward->assetType();
    return rig_RewardBox->HasAnimation(GetBoxAnimationName(id, "open")) ? id : DEFAULT_BOX_NAME;
}

void UI_Reward_Panel::PlayBoxOpenAnimation() {
    const std::string box = BoxName();
    if (box != reward->assetType()) {
        Log::Warning("[PlayBoxOpenAnimation] Animation not found: {}, using default.",
                     GetBoxAnimationName(reward->assetType(), "open"));
    }
    rig_RewardBox->Play(GetBoxAnimationName(box, "open"));
    rig_RewardBox->Queue(GetBoxAnimationName(box, "idle"), true);
}

void UI_Reward_Panel::SetBoxClosedPose(const std::string& getAnimation) {
    rig_RewardBox->Stop();
    rig_RewardBox->Play(getAnimation);
    rig_RewardBox->Seek(rig_RewardBox->Duration(getAnimation));
}
