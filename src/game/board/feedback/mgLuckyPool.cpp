#include "game/board/feedback/mgLuckyPool.h"

#include "engine/animation/Rig.h"
#include "framework/services/sound/GameSnd.h"

REGISTER_COMPONENT(mgLuckyPool, nvPrefabPoolMng);

void mgLuckyPool::Effect(const std::string& name, Vec2 position) {
    const Ref<Node> effect = NewPrefab();
    const Ref<Rig> rig = effect->GetComponentInChildren<Rig>();
    if (!rig) return;
    effect->SetPosition(position);
    GameSnd::Play(name);
    if (!rig->HasAnimation(name)) return effect->SetActive(false);
    rig->Play(name);
    rig->OnComplete(effect, [effect] { effect->SetActive(false); });
}
