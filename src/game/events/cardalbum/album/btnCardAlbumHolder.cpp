#include "game/events/cardalbum/album/btnCardAlbumHolder.h"

#include <any>
#include <string>
#include <vector>

#include "game/events/cardalbum/album/uie_CardAlbum_EnterButton.h"
#include "game/events/common/nvUIEventCenter.h"

REGISTER_COMPONENT(btnCardAlbumHolder, Component);

void btnCardAlbumHolder::Describe(Schema<btnCardAlbumHolder>& schema) {
    schema.Optional("Holder", &btnCardAlbumHolder::Holder);
}

void btnCardAlbumHolder::Check() {
    const Ref<Node> holder = Holder ? Holder : Ref<Node>(GetNode());
    const std::string event = uie_CardAlbum_EnterButton::EVENT_NAME;
    const auto centre = nvUIEventCenter::inst();
    // The button's countdown takes its end time only while it shows, so the slot shows while the button checks.
    SetActive(true);
    if (centre && !m_button) {
        const std::any made = centre->Call(event + ".CreateEnterButton", {holder});
        if (const Ref<Node>* node = std::any_cast<Ref<Node>>(&made)) m_button = *node;
    } else if (centre) {
        centre->Call(event + ".RefreshEnterButton", {holder});
    }
    SetActive(m_button && m_button->ActiveSelf());
}
