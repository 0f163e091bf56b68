#include "game/board/areas/prefabUnSeal.h"

#include "engine/animation/Tween.h"
#include "engine/core/Random.h"
#include "engine/scene/Schema.h"
#include "game/board/mgSlot/mgSlot.h"

REGISTER_COMPONENT(prefabUnSeal, Component);

void prefabUnSeal::UnSeal(mgSlot* slot, float delay, std::function<void()> onLanded) {
    SetActive(true);
    GetNode()->SetScale(0);
    Tween::Scale(GetNode(), 0.5f, 0.15f)
        .SetEase(Ease::OutBack, 4.5f)
        .SetDelay(delay)
        .OnComplete(this, [this, slot = Ref(slot), onLanded] { Fly(slot, onLanded); });
}

void prefabUnSeal::Fly(Ref<mgSlot> slot, std::function<void()> onLanded) {
    constexpr float kSeconds = 1.5f;
    Node* node = GetNode();
    // Unequal overshoots bend the path.
    Tween::MoveX(node, slot->Position().x, kSeconds).SetEase(Ease::InBack, Random::Range(1.2f, 1.5f));
    Tween::MoveY(node, slot->Position().y, kSeconds)
        .SetEase(Ease::InBack, Random::Range(-0.3f, 0.4f))
        .OnComplete(this, [this, slot, onLanded] {
            SetActive(false);
            slot->UnSeal(true);
            if (onLanded) onLanded();
        });
    Tween::Scale(node, 1.35f, kSeconds * 0.7f).SetEase(Ease::InExpo);
    Tween::Scale(node, 1.f, kSeconds * 0.3f).SetEase(Ease::InCirc).SetDelay(kSeconds * 0.7f);
}
