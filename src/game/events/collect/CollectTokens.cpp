#include "game/events/collect/CollectTokens.h"

#include <utility>

#include "engine/animation/Rig.h"
#include "engine/animation/Tween.h"
#include "engine/core/Random.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Image.h"
#include "framework/foundation/random/nvWell512.h"

REGISTER_COMPONENT(CollectToken, Component);
REGISTER_COMPONENT(prefabCEvtItem, CollectToken);
REGISTER_COMPONENT(prefabCEvt2Item, CollectToken);

void CollectToken::Awake() {
    // The screen files start every character hidden.
    m_fScale = GetNode()->Scale().x;
}

void CollectToken::OnEnable() {
    if (m_sAction != "idle") return;
    Tween::KillAll(GetNode());
    RestoreScale();
    StartIdling();
}

void CollectToken::OnDisable() {
    m_corIdleAction.Stop();
    m_corIdleAction = {};
}

void CollectToken::RestoreScale() {
    GetNode()->SetScale(m_fScale);
}

float CollectToken::IdleWait() {
    // A stream of its own: the characters' idling takes no numbers from the sequence that the game's draws use.
    static nvWell512 stream;
    static uint64_t seeding = ~uint64_t{0};
    if (std::exchange(seeding, Random::Seedings()) != Random::Seedings())
        stream.Seed(Random::StreamSeed("collect-characters"));
    return 4.7f + 2.3f * static_cast<float>(stream.Next() % 1000) / 1000.f;
}

void CollectToken::SetAction(const std::string& action, bool) {
    if (action == "idle") {
        if (ActiveSelf()) {
            Tween::KillAll(GetNode());
            RestoreScale();
            m_sAction = action;
            StartIdling();
            return;
        }
        SetActive(true);
        SetFly(2);
        Tween::KillAll(GetNode());
        GetNode()->SetScale(0);
        Tween::Scale(GetNode(), m_fScale, 1.2f).SetDelay(0.15f).SetEase(Ease::OutBack, 5).OnComplete(this, [this] {
            if (m_sAction == "idle") StartIdling();
        });
    } else if (action == "fly") {
        SetActive(true);
        SetFly(1.5f);
    } else if (action == "reward_fly") {
        SetActive(true);
        Tween::KillAll(GetNode());
        RestoreScale();
        SetFly(0.85f);
    }
    m_sAction = action;
}

void CollectToken::Destory() {
    m_corIdleAction.Stop();
    m_sAction = "none";
}

// ---- The first kind

void prefabCEvtItem::Describe(Schema<prefabCEvtItem>& schema) {
    schema.Field("Figure", &prefabCEvtItem::Figure);
}

void prefabCEvtItem::SetFly(float timeScale) {
    if (!Figure || !Figure->HasAnimation("fly")) return;
    Figure->TimeScale = timeScale;
    Figure->Play("fly", true);
}

void prefabCEvtItem::StartIdling() {
    if (!ActiveSelf() || !IsActiveAndEnabled()) return;
    if (Figure && Figure->HasAnimation("idle")) {
        Figure->TimeScale = 0.5f;
        Figure->Play("idle");
    }
    if (!m_corIdleAction) m_corIdleAction = StartRoutine(IdleAction());
}

Routine prefabCEvtItem::IdleAction() {
    while (true) {
        co_await RealSeconds(IdleWait());
        if (!Figure || !Figure->HasAnimation("fly")) continue;
        Figure->TimeScale = 0.85f;
        for (int twice = 0; twice < 2; ++twice) {
            Figure->Play("fly");
            co_await RealSeconds(Figure->Duration("fly") / Figure->TimeScale);
        }
    }
}

// ---- The second kind

void prefabCEvt2Item::Describe(Schema<prefabCEvt2Item>& schema) {
    schema.Field("Icon", &prefabCEvt2Item::Icon).Field("IsIdleAction", &prefabCEvt2Item::IsIdleAction);
}

void prefabCEvt2Item::StartIdling() {
    if (!ActiveSelf() || !IsActiveAndEnabled() || !IsIdleAction || m_corIdleAction) return;
    m_corIdleAction = StartRoutine(IdleAction());
}

Routine prefabCEvt2Item::IdleAction() {
    while (true) {
        co_await RealSeconds(IdleWait());
        if (!Icon) continue;
        // The pulse plays on through the next wait.
        Tween::Scale(Icon->GetNode(), 1.2f, 0.3f).SetEase(Ease::OutSine).SetLoops(4, LoopType::Yoyo);
    }
}
