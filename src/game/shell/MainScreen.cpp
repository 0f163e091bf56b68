#include "game/shell/MainScreen.h"

REGISTER_COMPONENT(MainScreen, Component);

void MainScreen::Describe(Schema<MainScreen>& schema) {
    schema.Field("layer", &MainScreen::layer, {"base", "banner", "popup", "story", "dialog", "effect", "overlay"});
}

void MainScreen::OnEnable() {
    Node* self = GetNode();
    int index = 0;
    for (const Node* sibling : self->Parent()->Children()) {
        if (sibling == self) continue;
        const Ref<MainScreen> other = sibling->GetComponent<MainScreen>();
        if (other && other->layer > layer && sibling->ActiveSelf()) break;
        ++index;
    }
    self->SetSiblingIndex(index);
}
