#pragma once

#include "engine/scene/Component.h"

/// The town's album slot. On its first check it asks the album for an enter button under `Holder`; on later checks it
/// has the album check that button again. The slot shows only while its button does, so the column closes up when
/// no album runs.
class btnCardAlbumHolder : public Component {
public:
    static void Describe(Schema<btnCardAlbumHolder>& schema);

    /// Where the button goes; the slot's own node when not set.
    Ref<Node> Holder;

    void Check();
    /// The enter button made for the slot, or null.
    Node* Button() const { return m_button.Get(); }

private:
    Ref<Node> m_button;
};
