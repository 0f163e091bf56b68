#pragma once

#include "engine/scene/Component.h"

/// Plays the opening video on its node's player, and moves on when that ends or turns out not to play.
class VideoPlayerController : public Component {
public:
    static void Describe(Schema<VideoPlayerController>& schema);

protected:
    void Start() override;

private:
    Routine CheckForStall();

    /// The handler that leaves the opening scene. It may be called twice.
    Binding openingScript;
};
