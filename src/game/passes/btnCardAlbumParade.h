#pragma once

#include "engine/scene/Component.h"

/// The town's button for the card album's parade. The feature is not there yet.
class btnCardAlbumParade : public Component {
public:
    void Check() { SetActive(false); }
    void OnTimerEndParade() { SetActive(false); }
};
