#include "game/events/cardalbum/screens/CardAlbumPopup.h"

#include "engine/scene/Schema.h"
#include "engine/scene/Screens.h"
#include "game/events/common/nvUIEventCenter.h"

REGISTER_COMPONENT(CardAlbumPopup, zViewBehaviour);

Ref<Node> CardAlbumPopup::MakeNode(uie_CardAlbum_Main* main, std::string_view screen, bool stretch) {
    if (!main) return nullptr;
    const Ref<nvUIEventCenter> centre = nvUIEventCenter::inst();
    Node* canvas = centre ? centre->GetEventRewardCanvas() : nullptr;
    const Ref<Node> node = Screens::InstantiateInactive(screen, canvas ? canvas : main->GetNode());
    if (!node) return nullptr;
    if (stretch) {
        node->Fill();
        node->SetScale(1);
    }
    node->SetAsLastSibling();
    return node;
}

void CardAlbumPopup::Close() {
    if (!isVisible()) return;
    OnClosing();
    hide();
    OnClosed();
    GetNode()->Destroy();
}

void CardAlbumPopup::OnClose() {
    if (m_emain) m_emain->PlayClickSound();
    Close();
}
