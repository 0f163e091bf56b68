#include "game/shops/ShopEntrance.h"

#include "framework/ui/popups/nvPopupEffect.h"

Ref<nvPopupEffect> AddPopIns(const Node& popup, std::initializer_list<Node*> targets) {
    const Ref<nvPopupEffect> effect = popup.GetComponentInChildren<nvPopupEffect>(Inactive::Include);
    if (!effect) return nullptr;
    float delay = 0.12f;
    for (Node* target : targets) {
        if (!target) continue;
        nvScaleEffect entry;
        entry.Target = target;
        entry.StartScale = {0.5f, 0.5f};
        entry.DelayTime = delay;
        entry.Time = 0.25f;
        entry.EaseType = Ease::OutBack;
        effect->EffectScaleList.push_back(entry);
        delay += 0.06f;
    }
    return effect;
}
