#include "game/shell/MainScreen.h"

REGISTER_COMPONENT(MainScreen, Component);

void MainScreen::Describe(Schema<MainScreen>& schema) {
    schema.Field("layer", &MainScreen::layer, {"base", "banner", "popup", "story", "dialog", "effect", "overlay"});
}

void MainScreen::OnEnable() {
    Node* self = GetNode();
    int index = 0;
    // Most of the screens are built and hidden: the flag is read before the components are searched.
    for (const Node* sibling : self->Parent()->Children()) {
        if (sibling == self) continue;
        if (sibling->ActiveSelf()) {
            const Ref<MainScreen> other = sibling->GetComponent<MainScreen>();
            if (other && other->layer > layer) break;
        }
        ++index;
    }
    self->SetSiblingIndex(index);
}
