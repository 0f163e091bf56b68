#include "game/town/PointBurst.h"

#include "engine/animation/Tween.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "framework/services/pools/zPrefabPool.h"
#include "game/shell/Main/Main.h"

namespace {

constexpr float kPointScale = 0.5f;

}  // namespace

void PointBurst::Launch(Object* owner, zPrefabPool& pool, const std::function<void(Node&)>& prepare) const {
    const float crowd = static_cast<float>(Count) * 0.003f;
    for (int number = 0; number < Count; ++number) {
        const Ref<Node> point = pool.NewPrefab(From.x, From.y);
        const Ref<Image> image = point->GetComponent<Image>();
        image->SetColor(Color::White());
        image->SetMaterial(nullptr);
        point->SetScale(0);
        if (prepare) prepare(*point);

        const float seconds = Random::Range(0.3f, 0.4f) * Slowness;
        const float delay = static_cast<float>(number) * 0.015f * Slowness;
        if (Count > 1) {
            const Vec2 offset{Random::Range(0.f, crowd + 0.4f), Random::Range(0.f, crowd * 0.4f)};
            Tween::Move(point, From + offset.Rotated(Random::Range(0.f, 360.f)), seconds).SetDelay(delay);
        }
        Tween::Scale(point, kPointScale, seconds)
            .SetEase(Ease::OutBack, 4.5f)
            .SetDelay(delay)
            .OnComplete(owner, [burst = *this, owner, point, number] { burst.Swoop(owner, point, number); });
    }
}

void PointBurst::Swoop(Object* owner, Node* point, int number) const {
    const float seconds = Slowness * (Random::Range(0.52f, 0.6f) + (1 - static_cast<float>(Count) / 50) * 0.3f);
    const Vec2 to = Target->Position() + Spread * Vec2{Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f)};
    const Vec2 scale = Target->Scale() * kPointScale;
    Tween::Sequence(point)
        .Append(Tween::MoveX(point, to.x, seconds).SetEase(Ease::InBack, Random::Range(1.5f, 2.f)))
        .Join(Tween::MoveY(point, to.y, seconds).SetEase(Ease::InBack, Random::Range(0.96f, 0.98f)))
        .Join(Tween::Scale(point, scale * 1.65f, seconds / 2).SetEase(Ease::InExpo))
        .Insert(seconds / 2, Tween::Scale(point, scale, seconds / 2).SetEase(Ease::InCirc))
        .OnComplete(owner, [onArrival = OnArrival, point, number] { onArrival(*point, number); });
}

void PointBurst::Flare(Node& point, Object* owner, std::function<void()> onGone) {
    const Ref<Image> image = point.GetComponent<Image>();
    image->SetMaterial(Main::MaterialAddtive());
    image->SetColor({0.5f, 0.5f, 0.5f, 1});
    Tween::Sequence(image)
        .Append(Tween::Tint(image, Color::White(), 0.1f))
        .Append(Tween::Tint(image, Color::Black(), 0.2f))
        .OnComplete(owner, [image, onGone = std::move(onGone)] {
            image->SetActive(false);
            if (onGone) onGone();
        });
}
