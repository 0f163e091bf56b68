#include "game/events/collect/CollectTokens.h"

#include "engine/animation/Rig.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Image.h"

REGISTER_COMPONENT(prefabCEvtItem, Component);
REGISTER_COMPONENT(prefabCEvt2Item, Component);

void CollectToken::SetAction(const std::string& action) {
    Tween::KillAll(GetNode());
    if (!ActiveSelf()) GetNode()->SetScale(0);
    SetActive(true);
    Tween::Scale(GetNode(), 1.f, 0.3f).SetEase(Ease::OutBack);
    Play(action);
}

void prefabCEvtItem::Describe(Schema<prefabCEvtItem>& schema) {
    schema.Field("Figure", &prefabCEvtItem::Figure);
}

void prefabCEvtItem::Play(const std::string& action) {
    if (!Figure) return;
    // A figure knows "idle" and "fly"; the flights to the tile and over a waiting reward play "fly".
    const std::string_view animation = action == "idle" ? "idle" : "fly";
    if (Figure->HasAnimation(animation)) {
        Figure->Play(animation, true);
    } else if (Figure->HasAnimation("idle")) {
        Figure->Play("idle", true);
    }
}

void prefabCEvt2Item::Describe(Schema<prefabCEvt2Item>& schema) {
    schema.Field("Icon", &prefabCEvt2Item::Icon);
}
