#include "engine/render/VideoPlayer.h"

#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RawImage.h"
#include "support/StageTest.h"

namespace {

using Video = StageTest;

TEST_F(Video, ShowsEveryFrameOnRealTimeAndEndsOnce) {
    const Ref<VideoPlayer> player = Make<RawImage>()->GetNode()->AddComponent<VideoPlayer>();
    std::string events;
    player->OnStarted.Subscribe(player, [&] { events += "started "; });
    player->OnFinished.Subscribe(player, [&] { events += "finished"; });
    Time::SetScale(0);
    player->Clip = "sampler.mp4";
    player->Play();

    RunSeconds(1);
    EXPECT_NEAR(player->Frame(), 30, 1);
    const Picture halfway = Renderer::Screenshot().value();
    RunSeconds(2);
    EXPECT_EQ(player->Frame(), 59);
    EXPECT_EQ(events, "started finished");
    EXPECT_FALSE(Renderer::Screenshot().value().pixels == halfway.pixels);
}

TEST_F(Video, AMissingOrDamagedClipDoesNotPlay) {
    const TemporaryFolder folder;
    Files::Write(folder.Path() / "bad.mp4", std::string(500, 'x'));
    for (const char* name : {"bad.mp4", "absent.mp4"}) {
        const Ref<VideoPlayer> player = Make<VideoPlayer>();
        player->Clip = folder.Path() / name;
        player->Play();
        RunFrames(2);
        EXPECT_FALSE(player->IsPlaying());
        EXPECT_EQ(player->Frame(), -1);
    }
}

}  // namespace
