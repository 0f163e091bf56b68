#pragma once

#include "framework/foundation/cells/nvItem.h"
#include "framework/services/pools/zPrefabPool.h"
#include "framework/ui/effects/nvFlyEffect.h"

class Label;
class RigSequenceManager;

/// One reward in an event's list: an icon with its count, or a box with a rig. The screen file of this name is its
/// template. Positions are in world units.
class UIEventRewardItem : public Component {
public:
    using Action = std::function<void()>;

    static void Describe(Schema<UIEventRewardItem>& schema);

    void Init(nvItemPtr item);
    void Init(const std::string& name, int count) { Init(nvItem::Make(name, count)); }
    bool IsBoxReward() const;
    nvItemPtr GetItem() const { return m_item; }
    void Hide() { SetActive(false); }
    void Remove() { GetNode()->Destroy(); }
    void SetImage(bool shown);
    void SetText(bool shown);

    /// A box jumps there; anything else flies.
    void SetFly(Node* target, bool insideBox, float delay, Action onArrive);
    void BoxJump(Node* target, float delay, Action onArrive);
    /// The trail moves under `trailParent`, and follows the target until it is switched off.
    void ActiveBoxTrail(Node* trailParent, Node* target);
    void DeActiveBoxTrail();
    Vec2 GetBoxInsideStartPos() const { return Position() + boxInsideItemAddPivot; }

    void GoToNextRig();
    void SkipCurAnim();
    /// False only while a box's rig cannot go on yet.
    bool BoxRigEnd() const;
    void SetActionOnParticleActive(Action action);

    /// Bursts into icons that fly to `_moneyTargetTrans`; `onEarned` runs as the first one lands. Not for a box.
    void EarnAnimItem(Action onEarned);

    Ref<Node> _moneyTargetTrans;
    bool earnFlag = false;

private:
    void Awake() override;
    Ref<RigSequenceManager> ActiveRig() const;
    Routine FollowWithTrail(Ref<Node> target);

    Ref<Image> itemImage;
    Ref<Label> itemCountText;
    Ref<Node> itemGroup, itemPrefab;
    Ref<RigSequenceManager> boxRigPrefab, boxRig;
    Ref<CanvasGroup> _canvasGroup;
    Ref<Node> _trailEffectObj;
    Ref<nvFlyEffect> c_FlyEffect;
    nvFlyEffect::Settings normalItem_FlyEffectSO, boxItem_JumpFlyEffectSO, boxItem_LandFlyEffectSO,
        boxInsideItem_FlyEffectSO;
    float _boxJumpAmount = 25;
    Vec2 boxInsideItemAddPivot{0, 0.5f};
    /// What it shows until `Init`; empty for nothing.
    std::string itemName;
    int itemCount = 0;

    nvItemPtr m_item;
    zPrefabPool m_burst;
    Ref<Node> jumpTargetTrans;
    RoutineHandle boxTrailCoroutine;
};
