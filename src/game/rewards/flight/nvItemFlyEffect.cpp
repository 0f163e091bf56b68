#include "game/rewards/flight/nvItemFlyEffect.h"

#include "engine/animation/Tween.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "framework/services/sound/GameSnd.h"
#include "game/player/money/EffectPoint.h"

REGISTER_COMPONENT(nvItemFlyEffect, Component);

namespace {

constexpr int kMostIcons = 50;

void ThrowAway(Node* icon) {
    const Vec2 landing = icon->Position() + Vec2{Random::Range(-3.f, 3.f), Random::Range(-4.f, -3.f)};
    Tween::Jump(icon, landing, Random::Range(4.f, 5.f), 1, 1.2f).SetEase(Ease::InFlash).OnComplete(icon, [icon] {
        icon->SetActive(false);
    });
}

/// Aims a horizontal move anew whenever its target has moved.
void FollowSideways(Tween move, Ref<Node> target) {
    move.OnUpdate(target, [=, aimedAt = target->Position()]() mutable {
        const float left = move.Duration() - move.Elapsed();
        if (Distance(target->Position(), aimedAt) < 1e-5f || left <= 0) return;
        aimedAt = target->Position();
        move.Retarget({aimedAt.x, 0}, left);
    });
}

}  // namespace

struct nvItemFlyEffect::Burst {
    Ref<Node> target;
    int count;
    float speed, share;
    Accept callback;
    bool accepted = true;
};

void nvItemFlyEffect::Describe(Schema<nvItemFlyEffect>& schema) {
    schema.Field("OffX", &nvItemFlyEffect::OffX)
        .Field("OffY", &nvItemFlyEffect::OffY)
        .Field("Scale", &nvItemFlyEffect::Scale)
        .Field("Speed", &nvItemFlyEffect::Speed)
        .Field("ItemPrefab", &nvItemFlyEffect::ItemPrefab)
        .Field("ItemPrefabGroup", &nvItemFlyEffect::ItemPrefabGroup)
        .Optional("FlyTarget", &nvItemFlyEffect::FlyTarget)
        .Optional("Point", &nvItemFlyEffect::Point)
        .Field("Sound", &nvItemFlyEffect::Sound)
        .Field("m_matAdditive", &nvItemFlyEffect::m_matAdditive);
}

void nvItemFlyEffect::Create() {
    if (std::exchange(m_created, true)) return;
    m_prefabItem.init(ItemPrefabGroup, {}, ItemPrefab);
    if (Point) Point->Set();
}

void nvItemFlyEffect::Add(Vec2 position, int points, int realPoints, Accept callback, int bonus) {
    if (realPoints == -1) realPoints = points;
    AddItem(position, FlyTarget, points, realPoints, std::move(callback), bonus);
    if (Point) Point->Effect(position + Vec2{OffX, OffY}, realPoints);
}

void nvItemFlyEffect::AddItem(Vec2 position, Node* target, int points, int realPoints, Accept callback, int bonus,
                              float speedFactor) {
    Create();
    const int count = bonus * std::abs(Clamp(points, -kMostIcons, kMostIcons));
    if (count < 1) return;
    const auto burst = std::make_shared<Burst>(target, count, speedFactor * Speed,
                                               static_cast<float>(realPoints) / count, std::move(callback));
    for (int i = 0; i < count; ++i) {
        ++m_nRefCnt;
        const Ref<Node> icon = m_prefabItem.NewPrefab(position.x, position.y);
        const Ref<Image> image = icon->GetComponent<Image>();
        if (m_cSprite) image->SetSprite(m_cSprite);
        image->SetColor(Color::White());
        image->SetMaterial(nullptr);
        icon->SetScale(0);

        const float seconds = Random::Range(0.3f, 0.4f) * burst->speed, delay = i * 0.015f * burst->speed;
        const Vec2 radius{Random::Range(0.f, count * 0.003f + 0.4f), Random::Range(0.f, count * 0.003f * 0.4f)};
        Tween::Move(icon, position + Vec2{OffX, OffY} + radius.Rotated(Random::Range(0.f, 360.f)), seconds)
            .SetDelay(delay);
        Tween::Scale(icon, Scale, seconds).SetEase(Ease::OutBack, 5).SetDelay(delay).OnComplete(this, [=, this] {
            Fly(burst, icon, i);
        });
    }
}

void nvItemFlyEffect::Fly(const BurstPtr& burst, Ref<Node> icon, int number) {
    // With its target gone the icon lands where it is, since the owner counts on hearing of it.
    const Ref<Node> target = burst->target ? burst->target : icon;
    const float fewness = 1 - static_cast<float>(burst->count) / kMostIcons;
    const float seconds = burst->speed * std::max(Random::Range(0.52f, 0.6f) + fewness * 0.3f, 0.1f);
    const Vec2 landingScale = target->Scale() * Scale;

    const Tween sideways = Tween::MoveX(icon, target->Position().x, seconds).SetEase(Ease::InOutSine);
    FollowSideways(sideways, target);
    Tween::Sequence(icon)
        .Append(Tween::Scale(icon, landingScale * 1.65f, seconds / 2).SetEase(Ease::InExpo))
        .Append(Tween::Scale(icon, landingScale, seconds / 2).SetEase(Ease::InCirc));
    Tween::MoveY(icon, target->Position().y, seconds).SetEase(Ease::InOutSine).OnComplete(this, [=, this] {
        sideways.Kill();
        Land(*burst, icon, number);
    });
}

void nvItemFlyEffect::Land(Burst& burst, Ref<Node> icon, int number) {
    if (number == 0 && burst.callback) burst.accepted = burst.callback();
    const bool last = --m_nRefCnt == 0;
    if (!burst.accepted) return ThrowAway(icon);
    if (m_bLock) {
        if (OnLockPass) OnLockPass(icon, last);
        return;
    }
    if (!Sound.empty()) GameSnd::Play(Sound);
    Flash(icon);
    if (OnComplete) OnComplete(burst.share, last);
}

void nvItemFlyEffect::Flash(Ref<Node> icon) {
    const Ref<Image> image = icon->GetComponent<Image>();
    image->SetColor(m_colAdditive);
    image->SetMaterial(m_matAdditive);
    Tween::Sequence(icon)
        .Append(Tween::Tint(image, Color::White(), 0.1f))
        .Append(Tween::Tint(image, Color::Black(), 0.2f))
        .OnComplete(icon, [icon] { icon->SetActive(false); });
}
