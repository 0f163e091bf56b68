#include "framework/services/widgets/VideoPlayerController.h"

#include "engine/render/VideoPlayer.h"

REGISTER_COMPONENT(VideoPlayerController, Component);

void VideoPlayerController::Describe(Schema<VideoPlayerController>& schema) {
    schema.Field("openingScript", &VideoPlayerController::openingScript);
}

void VideoPlayerController::Start() {
    VideoPlayer& player = *GetComponent<VideoPlayer>();
    player.Clip = "opening.mp4";
    player.OnFinished.Subscribe(this, [this] { openingScript.Invoke(); });
    player.Play();
    StartRoutine(CheckForStall());
}

Routine VideoPlayerController::CheckForStall() {
    co_await RealSeconds(1);
    const int64_t frame = GetComponent<VideoPlayer>()->Frame();
    co_await RealSeconds(0.5f);
    if (GetComponent<VideoPlayer>()->Frame() > frame) co_return;
    Log::Info("Video not playing - skipping");
    openingScript.Invoke();
}
