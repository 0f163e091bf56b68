#include "game/shell/tutorial/AutoDelayShowHand.h"

#include "engine/animation/Rig.h"
#include "engine/animation/Tween.h"
#include "game/player/Player/Player.h"

REGISTER_COMPONENT(AutoDelayShowHand, Component);

void AutoDelayShowHand::Describe(Schema<AutoDelayShowHand>& schema) {
    schema.Field("HandRig", &AutoDelayShowHand::HandRig)
        .Field("IsDelayShow", &AutoDelayShowHand::IsDelayShow)
        .Field("DelayTime", &AutoDelayShowHand::DelayTime)
        .Field("StartScale", &AutoDelayShowHand::StartScale)
        .Field("StartScaleTime", &AutoDelayShowHand::StartScaleTime)
        .Field("StartScaleEase", &AutoDelayShowHand::StartScaleEase)
        .Field("ShowTime", &AutoDelayShowHand::ShowTime)
        .Field("LoopCnt", &AutoDelayShowHand::LoopCnt)
        .Field("StartLevel", &AutoDelayShowHand::StartLevel)
        .Field("EndLevel", &AutoDelayShowHand::EndLevel);
}

void AutoDelayShowHand::Awake() {
    m_vec3Scale = GetNode()->Scale();
}

void AutoDelayShowHand::OnEnable() {
    HandRig->SetEnabled(false);
    if (!IsDelayShow || !Player::inst()) return;
    const int level = Player::inst()->GetLevel();
    if ((StartLevel > 0 && level < StartLevel) || (EndLevel > 0 && level > EndLevel)) return;
    if (!m_corHand) m_corHand = StartRoutine(ShowHand(std::max(LoopCnt, 1)));
}

Routine AutoDelayShowHand::ShowHand(int showings) {
    for (; showings > 0; --showings) {
        HandRig->SetEnabled(false);
        GetNode()->SetScale(StartScale);
        co_await Seconds(static_cast<float>(DelayTime));

        HandRig->SetEnabled(true);
        HandRig->Play("hand_point", true);
        Tween::Scale(GetNode(), m_vec3Scale, StartScaleTime).SetEase(StartScaleEase);
        if (LoopCnt == 0 && !m_bRepeat) co_return;

        co_await Seconds(ShowTime);
        Tween::Scale(GetNode(), 0, StartScaleTime / 2);
        co_await Seconds(StartScaleTime / 2);
    }
}

void AutoDelayShowHand::ShowHandRepeat() {
    if (m_bRepeat || !IsActiveAndEnabled()) return;
    HideHand();
    m_bRepeat = true;
    m_corHand = StartRoutine(ShowHand(std::numeric_limits<int>::max()));
}

void AutoDelayShowHand::StopHandRepeat() {
    if (m_bRepeat) HideHand();
}

void AutoDelayShowHand::HideHand() {
    m_bRepeat = false;
    Tween::KillAll(GetNode());
    if (HandRig) HandRig->SetEnabled(false);
    m_corHand.Stop();
}
