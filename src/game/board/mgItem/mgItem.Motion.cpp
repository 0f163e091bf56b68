#include "game/board/mgItem/mgItem.h"
#include "engine/animation/Rig.h"
#include "engine/ui/Image.h"
#include "framework/services/sound/GameSnd.h"
#include "game/board/MergeBoard.h"
#include "game/board/mgSlot/mgSlot.h"

namespace {
/// In design units: how far a bubble bobs to either side of its cell's middle, and a hinted piece leans to its partner.
constexpr float kBob = 4, kHintLean = 10;
}  // namespace

Vec2 mgItem::Home() const {
    return GetNode()->Parent()->WorldToLocal(m_mgSlot->Position());
}

void mgItem::Rest() {
    Tween::KillAll(GetNode());
    GetNode()->SetLocalPosition(Home());
    GetNode()->SetScale(1);
    TakeCellOrder();
}

void mgItem::SetTopMost() {
    GetNode()->SetAsLastSibling();
}

void mgItem::TakeCellOrder() {
    // Never last, which is the place of whatever is carried or flying.
    GetNode()->SetSiblingIndex(std::clamp(GetNode()->Parent()->ChildCount() - 2, 0, m_mgSlot->m_nNo));
}

Vec2 mgItem::IconScale() const {
    return m_vec3Scale * (IsBubble() ? 0.77f : 1);
}

void mgItem::ResetPosScale() {
    Node* icon = IconImage->GetNode();
    Tween::KillAll(icon);
    icon->SetScale(IconScale());
    icon->SetRotation(0);
}

void mgItem::SetSquashLoop(bool bFlag, float seconds, float scale) {
    if (!bFlag || IsEffectingOpenBox()) return;
    ResetPosScale();
    Tween::Scale(IconImage->GetNode(), PulseTarget(scale), seconds)
        .SetEase(Ease::InOutSine)
        .SetLoops(Tween::Forever, LoopType::Yoyo);
}

void mgItem::SetSquash(float scale, float seconds) {
    if (m_mgSlot->IsInHand()) return;
    Rest();
    GetNode()->SetScale(scale);
    Tween::Scale(GetNode(), 1.f, seconds).SetEase(Ease::InOutBack, 5.5f);
}

void mgItem::PopUp() {
    if (m_mgSlot->IsBeginDrag()) return;
    Rest();
    SetTopMost();
    GetNode()->SetScale(0.1f);
    Tween::Scale(GetNode(), 1.f, 0.5f).SetEase(Ease::OutBack, 4.5f).OnComplete(this, [this] { TakeCellOrder(); });
}

void mgItem::LightEffect() {
    if (!LightImage || !ActiveInHierarchy()) return;
    LightImage->SetActive(true);
    LightImage->Play("get_item");
    LightImage->OnComplete(this, [this] { LightImage->SetActive(false); });
}

// ---- Hints

void mgItem::StartAutoHint(Vec2 partnerPosition, bool bHold) {
    if (m_mgSlot->GetItem() != this || m_mgSlot->IsInHand()) return;
    constexpr float kStroke = 0.75f;
    constexpr int kStrokes = 8;
    Node* node = GetNode();
    Rest();
    node->SetScale(0.9f);
    Tween::Scale(node, 1.2f, kStroke)
        .SetEase(Ease::InOutQuart)
        .SetLoops(kStrokes, LoopType::Yoyo)
        .OnComplete(this, [this] { StopAutoHint(true); });

    const Vec2 way = partnerPosition - Position();
    if (!bHold && !IsFixed() && way.Length() > 0) {
        Tween::LocalMove(node, Home() + way.Normalized() * kHintLean, kStroke).SetLoops(kStrokes, LoopType::Yoyo);
    }
    SetHighlight(true);
}

void mgItem::StopAutoHint(bool bKill) {
    // Without its halo the piece has gone on to something else, which must not be cut short.
    const bool hinting = HintOutline->ActiveSelf();
    SetHighlight(false);
    if (!bKill || !hinting || m_mgSlot->IsInHand()) return;

    Tween::KillAll(GetNode());
    if (IsBubble()) return BubbleLoop();
    Tween::Scale(GetNode(), 1.f, 0.5f);
    Tween::LocalMove(GetNode(), Home(), 0.5f);
}

// ---- Bubbles and explosions

void mgItem::BubbleLoop() {
    if (!IsBubble()) return;
    Rest();
    if (GetRemainTime() < 0) return;
    GetNode()->SetLocalPosition(Home() - Vec2{0, kBob});
    Tween::LocalMoveY(GetNode(), Home().y + kBob, 1).SetEase(Ease::InOutSine).SetLoops(Tween::Forever, LoopType::Yoyo);
}

void mgItem::BubblePang(const Action& callback) {
    Rest();
    ResetPosScale();
    MaxRig->SetActive(false);
    m_bAdLock = false;
    PlayBurst();
    if (callback) return callback();

    SetMake(IsActiveMake());
    CheckSpecialItem();
    Node* node = GetNode();
    Tween::LocalJump(node, Home(), 19, 1, 0.65f).SetEase(Ease::Linear);
    Tween::Sequence(node).Append(Tween::Scale(node, 1.5f, 0.3f)).Append(Tween::Scale(node, 1.f, 0.35f));
}

void mgItem::PlayBurst() {
    m_uiMerge->Effect("BubblePang", Position());
    GameSnd::Play("bubble_pang");
}

void mgItem::Explode() {
    LeavePlay();
    m_uiMerge->Effect("Explosion", Position());
    GameSnd::Play("Explosion", 0.5f);
    Tween::Scale(GetNode(), 0.f, 0.75f).SetEase(Ease::InBack).OnComplete(this, [this] { Remove(); });
}
