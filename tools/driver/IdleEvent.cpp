#include "driver/IdleEvent.h"

#include "engine/scene/Screens.h"
#include "game/events/common/nvUIEventMain.h"
#include "game/events/common/nvUIEventRegister.h"

/// The main of an idle event: it plays and does nothing else.
class IdleEventMain : public nvUIEventMain {
public:
    static void Describe(Schema<IdleEventMain>&) {}
    void UIEvent_Init() override {}
    void UIEvent_Reset(bool) override {}
    void UIEvent_Action(nvUIEventAction, const std::any&) override {}
};
REGISTER_COMPONENT(IdleEventMain, nvUIEventMain);

namespace IdleEvent {

bool Register(const std::string& name) {
    return nvUIEventRegister::Add({.EventName = name, .Make = [](Node* parent) {
                                       return Screens::InstantiateText("<Node><IdleEventMain/></Node>", parent);
                                   }});
}

}  // namespace IdleEvent
