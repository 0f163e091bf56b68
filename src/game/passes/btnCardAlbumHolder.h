#pragma once

#include "engine/scene/Component.h"

/// The town's button for the card album. The feature is not there yet.
class btnCardAlbumHolder : public Component {
public:
    void Check() { SetActive(false); }
};
