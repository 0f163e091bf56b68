#include "game/rewards/events/UIEventRewardItem.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/SortingOverride.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/effects/TweenUtil.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/rewards/RewardItems.h"
#include "game/rewards/events/RigSequenceManager.h"

REGISTER_COMPONENT(UIEventRewardItem, Component);

void UIEventRewardItem::Describe(Schema<UIEventRewardItem>& schema) {
    using Self = UIEventRewardItem;
    schema.Field("itemImage", &Self::itemImage)
        .Field("itemCountText", &Self::itemCountText)
        .Field("itemGroup", &Self::itemGroup)
        .Field("itemPrefab", &Self::itemPrefab)
        .Field("boxRigPrefab", &Self::boxRigPrefab)
        .Optional("_canvasGroup", &Self::_canvasGroup)
        .Field("_trailEffectObj", &Self::_trailEffectObj)
        .Optional("_moneyTargetTrans", &Self::_moneyTargetTrans)
        .Field("c_FlyEffect", &Self::c_FlyEffect)
        .Field("normalItem_FlyEffectSO", &Self::normalItem_FlyEffectSO)
        .Field("boxItem_JumpFlyEffectSO", &Self::boxItem_JumpFlyEffectSO)
        .Field("boxItem_LandFlyEffectSO", &Self::boxItem_LandFlyEffectSO)
        .Field("boxInsideItem_FlyEffectSO", &Self::boxInsideItem_FlyEffectSO)
        .Field("_boxJumpAmount", &Self::_boxJumpAmount)
        .Field("boxInsideItemAddPivot", &Self::boxInsideItemAddPivot)
        .Field("itemName", &Self::itemName)
        .Field("itemCount", &Self::itemCount);
}

void UIEventRewardItem::Awake() {
    if (!m_item && !itemName.empty()) Init(itemName, itemCount);
}

void UIEventRewardItem::Init(nvItemPtr item) {
    m_item = std::move(item);
    itemName = m_item->xID.AsString();
    itemCount = m_item->xNum.AsInt();
    earnFlag = false;
    itemCountText->SetText(nvInteger::ToComma(itemCount));
    itemCountText->SetActive(itemCount > 1);
    itemImage->SetActive(!IsBoxReward());
    if (!IsBoxReward()) {
        itemImage->SetSprite(RewardItems::SpriteOf(itemName));
        return SetActiveIfAny(boxRig, false);
    }
    if (!boxRig) boxRig = Instantiate(boxRigPrefab, GetNode());
    boxRig->GetNode()->SetAsFirstSibling();
    boxRig->Init();
    boxRig->StartRig(itemName, nullptr, SortingOverride::OrderOf(*GetNode()) + 1);
}

bool UIEventRewardItem::IsBoxReward() const {
    return RewardItems::IsEventBox(itemName);
}

void UIEventRewardItem::SetImage(bool shown) {
    if (_canvasGroup) return _canvasGroup->SetAlpha(shown ? 1 : 0);
    IsBoxReward() ? SetActiveIfAny(boxRig, shown) : itemImage->SetActive(shown);
}

void UIEventRewardItem::SetText(bool shown) {
    _canvasGroup ? _canvasGroup->SetAlpha(shown ? 1 : 0) : itemCountText->SetActive(shown);
}

// ---- Moving

void UIEventRewardItem::SetFly(Node* target, bool insideBox, float delay, Action onArrive) {
    if (IsBoxReward()) return BoxJump(target, delay, std::move(onArrive));
    c_FlyEffect->SetFly(target, std::move(onArrive), insideBox ? boxInsideItem_FlyEffectSO : normalItem_FlyEffectSO,
                        delay);
}

void UIEventRewardItem::BoxJump(Node* target, float delay, Action onArrive) {
    if (!jumpTargetTrans) jumpTargetTrans = Node::Create(GetNode()->Name(), target->Parent());
    const Vec2 higher = target->Position().y > Position().y ? target->Position() : Position();
    jumpTargetTrans->SetPosition(higher + Vec2{0, _boxJumpAmount / kUnitsPerWorldUnit});
    const auto land = [this, goal = Ref(target), onArrive = std::move(onArrive)] {
        c_FlyEffect->SetFly(goal, onArrive, boxItem_LandFlyEffectSO);
    };
    c_FlyEffect->SetFly(jumpTargetTrans, land, boxItem_JumpFlyEffectSO, delay);
}

void UIEventRewardItem::ActiveBoxTrail(Node* trailParent, Node* target) {
    boxTrailCoroutine.Stop();
    _trailEffectObj->SetParent(trailParent);
    boxTrailCoroutine = StartRoutine(FollowWithTrail(target));
    _trailEffectObj->SetActive(true);
}

Routine UIEventRewardItem::FollowWithTrail(Ref<Node> target) {
    while (target) {
        _trailEffectObj->SetPosition(target->Position());
        co_await NextFrame();
    }
}

void UIEventRewardItem::DeActiveBoxTrail() {
    boxTrailCoroutine.Stop();
    _trailEffectObj->SetActive(false);
    _trailEffectObj->SetParent(GetNode());
}

// ---- The box's rig

Ref<RigSequenceManager> UIEventRewardItem::ActiveRig() const {
    return boxRig ? boxRig->GetCurRig() : nullptr;
}

void UIEventRewardItem::GoToNextRig() {
    if (const auto rig = ActiveRig()) rig->GoToNextStep();
}

void UIEventRewardItem::SkipCurAnim() {
    if (const auto rig = ActiveRig()) rig->SkipCurRig();
}

bool UIEventRewardItem::BoxRigEnd() const {
    return !ActiveRig() || boxRig->canNextRig;
}

void UIEventRewardItem::SetActionOnParticleActive(Action action) {
    if (const auto rig = ActiveRig()) rig->onParticleActiveAction = std::move(action);
}

void UIEventRewardItem::EarnAnimItem(Action onEarned) {
    if (IsBoxReward()) return;
    itemImage->SetActive(false);
    itemCountText->SetActive(false);
    m_burst.init(itemGroup, {}, itemPrefab);
    const auto onFirstIcon = Owned(this, [this, onEarned = std::move(onEarned)] {
        earnFlag = true;
        if (const auto events = nvUIEventCenter::inst()) events->OnChangeItem(m_item);
        if (onEarned) onEarned();
    });
    TweenUtil::AddItemEffect(&m_burst, Position(), _moneyTargetTrans, itemCount, itemImage->GetSprite(), onFirstIcon, 1,
                             0, 1, [] { RewardItems::PlaySound("EarnItem"); });
}
