#pragma once

#include <string>

#include "engine/scene/Component.h"

class VideoPlayer;

/// Plays a clip once into the raw image of its node whenever it is enabled.
class nvMP4Player : public Component {
public:
    static void Describe(Schema<nvMP4Player>& schema);

    /// The pixels that the video is scaled to; its own size if left at 0.
    Vec2 Size;
    std::string ClipSource;
    Binding OnVideoComplete;

    /// A handler that only writes to the log, for trying out the wiring.
    void OnComplete();

private:
    void OnEnable() override;
    void Create();

    Ref<VideoPlayer> m_videoPlayer;
};
