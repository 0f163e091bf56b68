#pragma once

#include <string_view>

#include "framework/ui/zViewBehaviour.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"

/// The base of the album's popups and screens that are made for one opening and gone when they close: each is made
/// from its screen on the event reward canvas, in front of what is there, and knows the album it shows.
class CardAlbumPopup : public zViewBehaviour {
public:
    /// Takes the popup off the back-key stack and destroys it; a second call does nothing.
    void Close();
    /// The album's click, then `Close`.
    void OnClose();
    uie_CardAlbum_Main* Main() const { return m_emain.Get(); }

protected:
    /// Made from `screen`, inactive, as the last child of the event reward canvas (of the album's own node without
    /// one); `stretch` makes it fill the canvas at scale 1. The component found on or under its root, or null.
    template <class T>
    static Ref<T> Make(uie_CardAlbum_Main* main, std::string_view screen, bool stretch = false) {
        const Ref<Node> node = MakeNode(main, screen, stretch);
        return node ? node->GetComponentInChildren<T>(Inactive::Include) : nullptr;
    }
    static Ref<Node> MakeNode(uie_CardAlbum_Main* main, std::string_view screen, bool stretch);

    /// What a popup does as it closes: while it still shows, and once it is hidden, before it is destroyed.
    virtual void OnClosing() {}
    virtual void OnClosed() {}

    Ref<uie_CardAlbum_Main> m_emain;
};
