#pragma once

#include "engine/scene/Component.h"

/// Keeps the album's button after the events that the list makes in its column, so that the album's windows take
/// their turn after theirs.
class uie_CardAlbum_LastInList : public Component {
public:
    static void Describe(Schema<uie_CardAlbum_LastInList>&) {}

protected:
    void Start() override { GetNode()->SetAsLastSibling(); }
};
