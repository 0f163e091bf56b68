#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"
#include "game/rewards/Reward_SQ.h"

class Label;
class ParticleSystem;
class Rig;

/// One tile of the reward ceremony: an item, a box or a card pack, with its count. A hidden tile is free for reuse.
class UI_Reward_Panel : public Component {
public:
    static constexpr const char* DEFAULT_BOX_NAME = "box_treasure_1";

    static void Describe(Schema<UI_Reward_Panel>& schema);

    /// Shows `reward` afresh, at full size.
    void Refresh(bool showBadge = false);
    void SetAmountText(const nvItem& item);
    /// A tile with no picture only marks where icons take off.
    void ShowPicture(bool show) { RewardIconRoot->SetActive(show); }
    void StopMoving() { Tween::KillAll(GetNode()); }

    /// Bounces, and then floats until it is stopped.
    void Ani_Boing();
    /// Grows to `scale` and, after `fadeDelay`, fades out and hides.
    void Vanish(float scale, float growTime, float fadeDelay, float fadeTime, Ease ease = Ease::OutBack);

    /// `kind` is "get", "open" or "idle".
    static std::string GetBoxAnimationName(const std::string& boxName, const std::string& kind);
    void PlayBoxOpenAnimation();
    void SetBoxClosedPose(const std::string& getAnimation);

    RewardPtr reward;

private:
    void Awake() override;
    void OnDisable() override;
    void OnRigEvent(const std::string& name);
    /// The reward's id, or the default box if the rig has no such skin.
    std::string BoxName();

    Ref<CanvasGroup> canvasGroup;
    Ref<Node> RewardIconRoot;
    Ref<Image> icon;
    Ref<Rig> rig_RewardBox;
    Ref<ParticleSystem> ps_BoxOpen;
    Ref<Image> image_CardPackIcon;
    Ref<Label> text_Amount;
    Ref<Node> badge_Root;
};
