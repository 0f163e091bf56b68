#pragma once

#include "game/passes/btnParade.h"

/// The town's button for the card album's parade, which runs once for each theme of the album while the album plays.
/// Its screen is "Parade" with the parade's own dictionary.
class btnCardAlbumParade : public btnParade {
public:
    void Check() override;
    void OnClickParade() override;
};
