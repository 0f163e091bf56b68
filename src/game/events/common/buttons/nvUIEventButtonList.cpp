#include "game/events/common/buttons/nvUIEventButtonList.h"

#include "engine/scene/Screens.h"
#include "game/events/common/nvUIEventRegister.h"

REGISTER_COMPONENT(nvUIEventButtonList, Component);

void nvUIEventButtonList::Awake() {
    for (const nvUIEventRegister* entry : nvUIEventRegister::Buttons())
        if (const Ref<Node> button = Screens::Instantiate(entry->Button, GetNode())) button->SetName(entry->Button);
}
