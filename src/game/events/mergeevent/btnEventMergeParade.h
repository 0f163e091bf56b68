#pragma once

#include "game/passes/btnParade.h"

/// The town's button for the running merge event's parade: it shows while the event is ready, plays or has ended
/// and its parade has steps left, opens the screen "ParadeSeason" once by itself, and counts down to the event's end.
class btnEventMergeParade : public btnParade {
public:
    void Check() override;
    void OnClickParade() override;
};
