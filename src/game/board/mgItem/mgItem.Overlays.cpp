#include "game/board/mgItem/mgItem.h"
#include "engine/animation/Rig.h"
#include "engine/core/Format.h"
#include "engine/render/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/language/nvLangMng.h"
#include "game/board/MergeBoard.h"
#include "game/board/mgSlot/mgSlot.h"
#include "game/events/collect/CollectTokens.h"
#include "game/player/Player/Player.h"

namespace {

constexpr float kOrderMarkScale = 0.5f;

/// Leaves a little colour, by which a fixed piece's partner is easier to find. One material, so one draw call.
const MaterialPtr& GreyMaterial() {
    static const MaterialPtr material = [] {
        auto grey = std::make_shared<Material>(Shader::Tone);
        grey->SetFloat("_Grey", 0.55f);
        return grey;
    }();
    return material;
}

void ShrinkAway(Node* token) {
    if (!token->ActiveSelf()) return;
    Tween::KillAll(token);
    Tween::Scale(token, 0.f, 0.3f).SetEase(Ease::OutBack).OnComplete(token, [token] { token->SetActive(false); });
}

}  // namespace

void mgItem::HideOverlays() {
    for (Node* part : std::initializer_list<Node*>{SealImage->GetNode(), SealLvText->GetNode(), FixedImage->GetNode(),
                                                   BubbleImage, LockImage, TimerImage, ADTimerImage, CompleteImage,
                                                   MakeGauge, MakeLockRig, MakeCauldronGauge, CooltimeZeroRig}) {
        SetActiveIfAny(part, false);
    }
    SetActiveIfAny(LightImage, false);
    Tween::KillAll(CompleteImage);
    MakeCauldronGaugeBar->SetSize({0, MakeCauldronGaugeBar->Size().y});
    m_nSealLv = 0;
    m_wanted = m_bBoost = false;
}

void mgItem::RefreshIconTone() {
    const bool faded = IsFixed() && !m_uiMerge->IsEventBoard();
    IconImage->SetEnabled(!IsSeal());
    // The producer's spark would show round the corner of a packed piece's cover.
    MakeRig->SetEnabled(!m_bMakeLock && !IsSeal());
    IconImage->SetMaterial(faded || m_bBoost ? GreyMaterial() : nullptr);
    IconImage->SetColor(m_bBoost ? BoostColor : faded ? FixedColor : Color::White());
}

void mgItem::RefreshBadges() {
    MaxLvImage->SetActive(IsMaxLevel() && !IsSeal());
    MakeImage->SetActive(IsActiveMake() && !IsMakeCauldron() && !IsSeal());
}

void mgItem::SetHighlight(bool on) {
    HintOutline->SetActive(on);
    if (!on) IconShiny->SetEnabled(false);
}

// ---- Overlays

void mgItem::SetSeal(bool bSeal, int level) {
    if (bSeal == IsSeal()) return;
    m_nSealLv = level;
    SealImage->SetActive(bSeal);
    SealLvText->SetActive(level > 1);
    if (level > 1) {
        SealLvText->SetText(std::to_string(level));
        SealLvText->SetColor(m_uiMerge->m_colLvSeal);
    }
    RefreshIconTone();
    RefreshBadges();
    if (!bSeal) return MakeOk(false);

    const bool mainBoard = m_uiMerge->IsMainBoard();
    if (auto sprite = m_uiMerge->GetSealSprite()) SealImage->SetSprite(std::move(sprite));
    SealImage->SetMaterial(mainBoard ? GreyMaterial() : nullptr);
    SealImage->SetColor(mainBoard ? m_colSeal : Color::White());
    MaxRig->SetActive(false);
}

bool mgItem::IsSeal() const {
    return SealImage->ActiveSelf();
}

void mgItem::SetFixed(bool bFixed) {
    if (bFixed == IsFixed()) return;
    FixedImage->SetActive(bFixed);
    if (auto sprite = bFixed ? m_uiMerge->GetFixedSprite() : nullptr) FixedImage->SetSprite(std::move(sprite));
    RefreshIconTone();
}

bool mgItem::IsFixed() const {
    return FixedImage->ActiveSelf();
}

void mgItem::SetBubble(bool bBubble) {
    BubbleImage->SetActive(bBubble);
    ResetPosScale();
    if (bBubble) return;
    Tween::KillAll(GetNode());
    StopTimer();
}

bool mgItem::IsBubble() const {
    return BubbleImage->ActiveSelf();
}

void mgItem::SetLock(bool bLock) {
    LockImage->SetActive(bLock);
    if (bLock) return SetChestBox();
    StopTimer();
    m_uiMerge->Effect("UnLockChest", Position());
}

bool mgItem::IsLock() const {
    return LockImage->ActiveSelf();
}

bool mgItem::IsUnLocking() const {
    return IsLock() && m_dtStart != DateTime::MinValue();
}

// ---- Marks

void mgItem::CheckQuest() {
    if (IsBubble() || IsFixed() || IsSeal() || m_wanted == m_uiMerge->IsExistQuestItem(ID)) return;
    m_wanted = !m_wanted;
    Tween::KillAll(CompleteImage);
    if (m_wanted) {
        CompleteImage->SetActive(true);
        CompleteImage->SetScale(0);
        Tween::Scale(CompleteImage, kOrderMarkScale, 1).SetEase(Ease::OutBack);
        return CheckSpecialItem();
    }
    OnOrderMarkGone();
    Tween::Scale(CompleteImage, 0.f, 0.3f).SetEase(Ease::OutBack).OnComplete(this, [this] {
        CompleteImage->SetActive(false);
        CheckSpecialItem();
    });
}

void mgItem::CheckSpecialItem() {
    SetMaxPoint();
    SetChestBox();
    SetActiveBoostItem();
}

void mgItem::ShowGlow(bool show, float seconds, float scale) {
    MaxRig->SetActive(show && !IsSeal());
    SetSquashLoop(show, seconds, scale);
}

void mgItem::SetMaxPoint() {
    ShowGlow(!IsBubble() && IsRewardPoint(), 0.3f, GlowPulse);
}

bool mgItem::IsMaxPoint() const {
    return MaxRig->ActiveSelf();
}

bool mgItem::IsRewardPoint() const {
    const int point = m_uiMerge->IsMaxPoint(ID, Name, Level);
    return point > 0 || (point < 0 && m_wanted);
}

void mgItem::SetActiveBoostItem() {
    if (!IsBubble() && IsActiveBoostItem()) ShowGlow(true, 1, BoostPulse);
}

void mgItem::ShowLevel(bool bShow) {
    LevelGroup->SetActive(bShow && !IsSeal());
    if (bShow) LevelText->SetText(nvLangMng::LevelText(Level));
}

void mgItem::BeginBoost() {
    m_bBoost = true;
    ShowLevel(false);
    RefreshIconTone();
}

void mgItem::EndBoost() {
    m_bBoost = false;
    ShowLevel(false);
    RefreshIconTone();
}

// ---- The tokens of the collect events

void mgItem::CreateCEvtItem() {
    Player::inst()->CEvtChangeRig(CEvtItem->Figure);
    CEvtItem->SetAction("idle");
}

bool mgItem::IsCEvtItem() const {
    return CEvtItem->ActiveSelf();
}

void mgItem::RemoveCEvtItem() {
    ShrinkAway(CEvtItem->GetNode());
}

void mgItem::CreateCEvt2Item() {
    Player::inst()->CEvt2ChangeImage(CEvt2Item->Icon);
    CEvt2Item->SetAction("idle");
}

bool mgItem::IsCEvt2Item() const {
    return CEvt2Item->ActiveSelf();
}

void mgItem::RemoveCEvt2Item() {
    ShrinkAway(CEvt2Item->GetNode());
}
