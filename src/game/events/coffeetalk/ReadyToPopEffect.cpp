#include "game/events/coffeetalk/ReadyToPopEffect.h"

REGISTER_COMPONENT(ReadyToPopEffect, Component);

void ReadyToPopEffect::Describe(Schema<ReadyToPopEffect>& schema) {
    schema.Field("RotationOnceLoopTime", &ReadyToPopEffect::RotationOnceLoopTime)
        .Field("FirstAngle", &ReadyToPopEffect::FirstAngle)
        .Field("SecondAngle", &ReadyToPopEffect::SecondAngle)
        .Field("RotationCount", &ReadyToPopEffect::RotationCount)
        .Field("RotationAmountMultiple", &ReadyToPopEffect::RotationAmountMultiple)
        .Field("RotateEase", &ReadyToPopEffect::RotateEase)
        .Field("JumpOnceLoopTime", &ReadyToPopEffect::JumpOnceLoopTime)
        .Field("JumpAmount", &ReadyToPopEffect::JumpAmount)
        .Field("JumpPower", &ReadyToPopEffect::JumpPower)
        .Field("JumpCount", &ReadyToPopEffect::JumpCount)
        .Field("JumpAmountMultiple", &ReadyToPopEffect::JumpAmountMultiple)
        .Field("JumpEase", &ReadyToPopEffect::JumpEase)
        .Field("LandEase", &ReadyToPopEffect::LandEase);
}

void ReadyToPopEffect::Awake() {
    Node* node = GetNode();
    m_bHasRect = true;
    // It wobbles about its bottom edge; the picture stays where it stood.
    const Vec2 pivot{0.5f, 0};
    const Vec2 shift = (pivot - node->Pivot()) * node->Size();
    node->SetPivot(pivot);
    node->SetAnchoredPosition(node->AnchoredPosition() + shift);
    initPos = node->AnchoredPosition();
}

void ReadyToPopEffect::OnEnable() {
    if (!m_bHasRect) return;
    Node* node = GetNode();
    if (m_seqEffect) m_seqEffect.Kill();
    node->SetRotation(0);
    m_seqEffect = Tween::Sequence(node);
    const float turn = RotationOnceLoopTime / 2;
    float a = FirstAngle, b = SecondAngle;
    for (int pass = 0; pass < RotationCount; ++pass) {
        const bool last = pass == RotationCount - 1;
        m_seqEffect.Append(Tween::Rotate(node, a, turn).SetEase(RotateEase));
        m_seqEffect.Append(Tween::Rotate(node, last ? 0 : b, turn).SetEase(RotateEase));
        a *= RotationAmountMultiple;
        b *= RotationAmountMultiple;
    }
    const float hop = JumpOnceLoopTime / 2;
    float height = JumpAmount;
    for (int pass = 0; pass < JumpCount; ++pass) {
        m_seqEffect.Append(Tween::AnchoredJump(node, initPos + Vec2{0, height}, JumpPower, 1, hop).SetEase(JumpEase));
        m_seqEffect.Append(Tween::AnchoredMove(node, initPos, hop).SetEase(LandEase));
        height *= JumpAmountMultiple;
    }
    m_seqEffect.SetLoops(-1);
}

void ReadyToPopEffect::OnDisable() {
    if (m_seqEffect) m_seqEffect.Kill();
    m_seqEffect = {};
    if (!m_bHasRect) return;
    GetNode()->SetRotation(0);
    GetNode()->SetAnchoredPosition(initPos);
}
