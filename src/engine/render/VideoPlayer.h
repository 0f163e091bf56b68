#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

class VideoDecoder;

/// Plays the pictures of a video into a texture, on real time and only while its node is active. Given no target, it
/// makes one of the video's size and shows it on the node's `RawImage`.
class VideoPlayer : public Component {
public:
    static void Describe(Schema<VideoPlayer>& schema);

    VideoPlayer();
    ~VideoPlayer() override;

    /// The name of a packaged video, such as "opening.mp4", or an absolute path.
    std::string Clip;
    bool Loop = false;
    bool PlayOnEnable = false;
    TexturePtr Target;

    /// Opens the clip. False, with a warning, when it cannot be played.
    bool Prepare();
    /// Goes on from a pause, or else starts from the beginning.
    void Play();
    void Pause() { m_playing = false; }
    void Stop();

    bool IsPlaying() const { return m_playing; }
    /// The frame that shows, counted from 0; -1 before the first.
    int64_t Frame() const { return m_frame; }

    /// With the first frame.
    Event<> OnStarted;
    /// At the end of every run through the clip.
    Event<> OnFinished;

private:
    void OnEnable() override;
    void Update() override;
    void ShowFrame();
    void Finish();

    std::unique_ptr<VideoDecoder> m_decoder;
    Picture m_picture;
    bool m_playing = false;
    double m_time = 0;
    int64_t m_frame = -1;
};
