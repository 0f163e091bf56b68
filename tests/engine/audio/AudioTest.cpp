#include "engine/audio/Audio.h"

#include <cstdlib>

#include "support/ExpectedErrors.h"
#include "support/StageTest.h"

namespace {

using AudioTest = StageTest;

TEST_F(AudioTest, BehavesAlikeWithAndWithoutADevice) {
    ExpectedErrors errors;
    for (const bool device : {false, true}) {
        setenv("SDL_AUDIODRIVER", device ? "dummy" : "no-such-driver", 1);
        Audio audio;
        ASSERT_EQ(audio.Open(), device);

        // Read ahead only where there is a device to play it on, and found by either name.
        EXPECT_TRUE(audio.Preload("Sounds/click.wav"));
        EXPECT_EQ(audio.IsLoaded("Sounds/click.wav"), device);
        EXPECT_EQ(audio.IsLoaded("click"), device);
        EXPECT_NE(audio.Play("Sounds/click.wav", 0.5f, 1.5f), 0);
        EXPECT_EQ(audio.Play("no_such_sound"), 0);
        EXPECT_EQ(audio.TimesPlayed("click"), 1);
        for (int i = 0; i < 100; ++i) audio.Play("click", 1, 0.5f);

        const Audio::Voice loop = audio.PlayLoop("click");
        EXPECT_TRUE(audio.IsPlaying(loop));
        audio.Stop(loop);
        EXPECT_FALSE(audio.IsPlaying(loop));

        EXPECT_TRUE(audio.PlayMusic("Music.mp3", true));
        audio.PauseMusic();
        EXPECT_FALSE(audio.IsMusicPlaying());
        audio.ResumeMusic();
        EXPECT_TRUE(audio.IsMusicPlaying());
        EXPECT_FALSE(audio.PlayMusic("no_such_track", true));
        EXPECT_FALSE(audio.IsMusicPlaying());
    }
    // A sound or a track that the content lacks is a fault, told once.
    EXPECT_EQ(errors.Lines, (std::vector<std::string>{R"(there is no sound "no_such_sound")",
                                                      R"(there is no music "no_such_track")"}));
}

TEST_F(AudioTest, AnEventsOwnSoundIsFoundByItsPathAndAnyOtherPathByItsBareName) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Audio audio;
    audio.Open();
    for (const char* name : {"UIEvent/TownBingo/Clear", "UIEvent/PuzzleQuest/Clear", "UIEvent/Common/click"})
        EXPECT_NE(audio.Play(name), 0) << name;
    std::vector<std::string> played;
    for (const Audio::Played& sound : audio.History()) played.push_back(sound.Name);
    // Two events' "Clear" are two sounds, not the same jingle.
    EXPECT_EQ(played, (std::vector<std::string>{"UIEvent/TownBingo/Clear", "UIEvent/PuzzleQuest/Clear", "click"}));
}

}  // namespace
