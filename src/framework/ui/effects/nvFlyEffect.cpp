#include "framework/ui/effects/nvFlyEffect.h"

#include <cmath>
#include "engine/core/Random.h"
#include "framework/services/sound/GameSnd.h"

REGISTER_COMPONENT(nvFlyEffect, Component);

namespace {

constexpr int X = 0, Y = 1;
/// How far, in world units, a target must have moved to be aimed at again.
constexpr float kAnyShift = 1e-5f;
constexpr float kClearShift = 0.1f;
constexpr float kShortestReaim = 0.05f;

/// An end of -1 means from 0 to `start`.
float Draw(float start, float end) {
    return end == -1 ? Random::Range(0.f, start) : Random::Range(start, end);
}

}  // namespace

void nvFlyEffect::Describe(Schema<nvFlyEffect>& schema) {
    schema.Optional("ItemImage", &nvFlyEffect::ItemImage)
        .Field("Sound", &nvFlyEffect::Sound)
        .Field("FlyEffect", &nvFlyEffect::FlyEffect);
}

void nvFlyEffect::SetSprite(SpritePtr spr) {
    if (!ItemImage) ItemImage = GetComponent<Image>();
    if (spr) ItemImage->SetSprite(std::move(spr));
    ItemImage->SetMaterial(nullptr);
    ItemImage->SetColor(Color::White());
}

void nvFlyEffect::SetFly(Node* tfTarget, Tween::Callback actComplete, Settings cFlyEffect, float fAddDelay) {
    Fly(tfTarget, std::move(actComplete), std::move(cFlyEffect), fAddDelay, 1);
}

void nvFlyEffect::Fly(Node* tfTarget, Tween::Callback actComplete, Settings cFlyEffect, float fAddDelay, float fSpeed) {
    const Settings settings = m_cFlyEffect = Prepare(std::move(cFlyEffect));
    const float speed = fSpeed > 0 ? fSpeed : 1;
    const float seconds = Draw(settings->DurationStart, settings->DurationEnd) / speed;
    const float delay = Draw(settings->DelayStart, settings->DelayEnd) / speed + fAddDelay;

    m_tweenMoveX = MoveAxis(X, tfTarget, *settings, seconds, delay);
    m_tweenMoveY = MoveAxis(Y, tfTarget, *settings, seconds, delay);
    if (settings->IsFollowTarget) {
        Follow(m_tweenMoveX, X, tfTarget, kAnyShift, 0);
        Follow(m_tweenMoveY, Y, tfTarget, kAnyShift, 0);
    }
    Scales(*settings, seconds, delay).OnComplete(this, [=, this] { Arrive(*settings, actComplete); });
}

nvFlyEffect::FlightTweens nvFlyEffect::SetFly_ReturnSeq(Node* tfTarget, Tween::Callback actComplete,
                                                        Settings cFlyEffect, float fAddDelay) {
    const Settings settings = Prepare(std::move(cFlyEffect));
    const float seconds = Draw(settings->DurationStart, settings->DurationEnd);
    const float delay = Draw(settings->DelayStart, settings->DelayEnd) + fAddDelay;

    const auto move = [&](int axis) {
        const Tween tween = MoveAxis(axis, tfTarget, *settings, seconds, delay).SetAutoKill(false).SetTag(GetNode());
        Follow(tween, axis, tfTarget, kClearShift, kShortestReaim);
        return tween;
    };
    const FlightTweens flight{move(X), move(Y), Scales(*settings, seconds, delay)};
    flight.MoveY.OnComplete(this, [=, this] { Arrive(*settings, actComplete); });
    return flight;
}

nvFlyEffect::Settings nvFlyEffect::Prepare(Settings settings) {
    ++m_flights;
    if (!settings) settings = FlyEffect ? FlyEffect : std::make_shared<nvFlyEffectSO>();
    if (settings->IsStartScale) GetNode()->SetScale(Draw(settings->StartScaleStart, settings->StartScaleEnd));
    return settings;
}

Tween nvFlyEffect::MoveAxis(int axis, Node* target, const nvFlyEffectSO& settings, float seconds, float delay) {
    const auto get = [this, axis] { return Position()[axis]; };
    const auto set = [this, axis](float value) {
        Vec2 position = Position();
        position[axis] = value;
        GetNode()->SetPosition(position);
    };
    // With no target the icon stays put, but the arrival, which may pay a reward, still comes.
    const Tween move = Tween::To(this, get, set, target ? target->Position()[axis] : get(), seconds).SetDelay(delay);

    const float weight = axis == X ? Draw(settings.xEaseWeightStart, settings.xEaseWeightEnd)
                                   : Draw(settings.yEaseWeightStart, settings.yEaseWeightEnd);
    const auto& curve = axis == X ? settings.xEaseCurve : settings.yEaseCurve;
    if (!curve) return move.SetEase(axis == X ? settings.xEase : settings.yEase, weight);
    return move.SetEase(weight == 1 ? curve->Easing() : createWeightedCurve(curve->Easing(), weight));
}

void nvFlyEffect::Follow(Tween move, int axis, Ref<Node> target, float leastShift, float leastSeconds) {
    if (!target) return;
    move.OnUpdate(target, [=, aimedAt = target->Position()[axis]]() mutable {
        const float now = target->Position()[axis];
        const float left = move.Duration() - move.Elapsed();
        if (std::abs(now - aimedAt) < leastShift || left <= 0) return;
        aimedAt = now;
        move.Retarget({now, 0}, std::max(left, leastSeconds));
    });
}

Tween nvFlyEffect::Scales(const nvFlyEffectSO& settings, float seconds, float delay) {
    const Tween scales = Tween::Sequence(GetNode()).SetDelay(delay);
    const float middle = settings.IsMScale ? seconds * settings.MScaleTimeRate : 0;
    if (settings.IsMScale) {
        const Tween swell = Tween::Scale(GetNode(), Draw(settings.MScaleStart, settings.MScaleEnd), middle);
        scales.Append(
            swell.SetEase(settings.MScaleEase, Draw(settings.MScaleEaseWeightStart, settings.MScaleEaseWeightEnd)));
    }
    const Tween last = Tween::Scale(GetNode(), Draw(settings.ScaleStart, settings.ScaleEnd), seconds - middle);
    return scales.Append(
        last.SetEase(settings.ScaleEase, Draw(settings.ScaleEaseWeightStart, settings.ScaleEaseWeightEnd)));
}

void nvFlyEffect::Arrive(const nvFlyEffectSO& settings, const Tween::Callback& actComplete) {
    if (Sound.find_first_not_of(" \t") != std::string::npos) GameSnd::Play(Sound);
    const int flight = m_flights;
    if (actComplete) Guarded(this, actComplete);
    // The callback may have sent this very icon on another flight.
    if (!settings.IsCompleteHide || !IsAlive() || flight != m_flights) return;
    if (!settings.HideMaterial) return SetActive(false);

    const float seconds = Draw(settings.HideStart, settings.HideEnd);
    Tween::Fade(ItemImage, 0, seconds);
    Tween::Scale(GetNode(), Draw(settings.HideScaleStart, settings.HideScaleEnd), seconds).OnComplete(this, [this] {
        SetActive(false);
    });
}

void nvFlyEffect::StopFly(bool bComplete) {
    const Tween moves[] = {std::exchange(m_tweenMoveX, {}), std::exchange(m_tweenMoveY, {})};
    Tween::KillAll(GetNode(), bComplete);
    for (const Tween move : moves) move.Kill();
}

void nvFlyEffect::Hide() {
    if (!m_cFlyEffect || !m_cFlyEffect->IsCompleteHide) SetActive(false);
}

Curve nvFlyEffect::createWeightedCurve(const Curve& source, float weight) {
    std::vector<Curve::Key> keys = source.Keys();
    for (Curve::Key& key : keys) {
        // The plain power of a dip below 0, or of 0 to a weight below it, is no number.
        if (key.Value != 0) key.Value = std::copysign(std::pow(std::abs(key.Value), weight), key.Value);
    }
    Curve weighted(std::move(keys));
    weighted.Smooth();
    return weighted;
}
