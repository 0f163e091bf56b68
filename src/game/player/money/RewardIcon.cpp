#include "game/player/money/RewardIcon.h"

#include "engine/animation/Tween.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "game/shell/Main/Main.h"

namespace {

constexpr float kStagger = 0.015f;
/// A crowd flies faster, up to this many.
constexpr float kLargestCrowd = 50;
constexpr float kSwellInFlight = 1.65f;

Vec2 ScatterPoint(int count) {
    const float spread = static_cast<float>(count) * 0.003f;
    return Vec2{Random::Range(0.f, spread + 0.4f), Random::Range(0.f, spread * 0.4f)}.Rotated(
        Random::Range(0.f, 360.f));
}

}  // namespace

void RewardIcon::Launch(Node* icon, int number, Object* owner, Callback onLanded) const {
    const Ref<Image> image = icon->GetComponent<Image>();
    image->SetColor(Color::White());
    image->SetMaterial(nullptr);
    icon->SetPosition(from);
    icon->SetScale(0.f);

    const float popTime = Random::Range(0.3f, 0.4f) * speed;
    const float delay = static_cast<float>(number) * kStagger * speed;
    if (count > 1) Tween::Move(icon, from + ScatterPoint(count), popTime).SetDelay(delay);
    Tween::Scale(icon, popScale, popTime)
        .SetDelay(delay)
        .SetEase(Ease::OutBack, popOvershoot)
        .OnComplete(owner, [moves = *this, icon, owner, onLanded] { moves.Fly(icon, owner, onLanded); });
}

void RewardIcon::Fly(Node* icon, Object* owner, Callback onLanded) const {
    const float crowding = std::min(static_cast<float>(count) / kLargestCrowd, 2.f);
    const float time = speed * (Random::Range(0.52f, 0.6f) + (1 - crowding) * 0.3f);
    const Vec2 to = target ? target->Position() : from;
    const Vec2 scale = (target ? target->Scale() : Vec2{1, 1}) * landingScale;

    Tween::Scale(icon, scale * kSwellInFlight, time / 2).SetEase(Ease::InExpo);
    Tween::Scale(icon, scale, time / 2).SetEase(Ease::InCirc).SetDelay(time / 2);
    Tween::MoveX(icon, to.x, time).SetEase(Ease::InBack, Random::Range(1.5f, 2.f));
    Tween::MoveY(icon, to.y, time)
        .SetEase(Ease::InBack, Random::Range(0.96f, 0.98f))
        .OnComplete(owner, std::move(onLanded));
}

void RewardIcon::Flash(Node* icon, Object* owner, Callback onFaded) {
    const Ref<Image> image = icon->GetComponent<Image>();
    image->SetColor({0.5f, 0.5f, 0.5f, 1});
    image->SetMaterial(Main::MaterialAddtive());
    Tween::Sequence(icon)
        .Append(Tween::BlendTint(image, Color::White(), 0.1f))
        .Append(Tween::BlendTint(image, Color::Black(), 0.2f))
        .OnComplete(owner, [icon, onFaded] {
            icon->SetActive(false);
            onFaded();
        });
}

void RewardIcon::BounceOff(Node* icon) {
    const Vec2 to = icon->Position() + Vec2{Random::Range(-3.f, 3.f), Random::Range(-4.f, -3.f)};
    Tween::Jump(icon, to, Random::Range(4.f, 5.f), 1, 1.2f).SetEase(Ease::InFlash).OnComplete(icon, [icon] {
        icon->SetActive(false);
    });
}
