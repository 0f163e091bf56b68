#include "engine/audio/Audio.h"
#include "engine/io/Preferences.h"
#include "framework/services/sound/nvSoundMng.h"
#include "framework/services/vibration/nvVibrationManagerSO.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopVibrator.h"
#include "support/StageTest.h"

namespace {

class SoundTest : public StageTest {
protected:
    SoundTest() { Preferences::OpenInMemory(); }

    Audio& audio = Stage::System<Audio>();
};

TEST_F(SoundTest, AnEffectKeepsItsGapAndIsAnnouncedEvenWhenSwitchedOff) {
    int announced = 0;
    GameSnd::OnPlay().Subscribe(&audio, [&](const std::string&) { ++announced; });
    for (const bool native : {false, true}) {
        GameSnd::Init("Sounds", 0.03f, native);
        for (int frame = 0; frame < 4; ++frame, RunFrames()) GameSnd::Play("click");
    }
    EXPECT_EQ(audio.TimesPlayed("click"), 4);
    EXPECT_EQ(announced, 4);

    GameSnd::SetSound(false);
    GameSnd::Play("click");
    EXPECT_EQ(audio.TimesPlayed("click"), 4);
    EXPECT_EQ(announced, 5);
    EXPECT_EQ(Preferences::GetInt("_Sound", 1), 0);
}

TEST_F(SoundTest, SwitchingMusicOnPlaysTheTrackLastAskedFor) {
    GameSnd::PlayMusic("Music.mp3");
    GameSnd::SetMusic(false);
    GameSnd::PauseMusic();
    GameSnd::ResumeMusic();
    GameSnd::OnEnterForegroundMusic();
    GameSnd::PlayMusic("lobby.mp3");
    EXPECT_FALSE(GameSnd::IsMusicPlaying());

    GameSnd::SetMusic(true);
    GameSnd::ResumeMusic();
    EXPECT_EQ(audio.Music(), "lobby");
    EXPECT_TRUE(GameSnd::IsMusicPlaying());

    GameSnd::PauseMusic();
    GameSnd::PlayMusic("lobby.mp3");
    EXPECT_FALSE(GameSnd::IsMusicPlaying());
}

TEST_F(SoundTest, AKeyLoopsOnceWhenItHasLoadedAndNotAfterItWasStopped) {
    for (const bool addressables : {true, false}) {
        const Ref<nvSoundMng> sounds =
            Screens::InstantiateText(
                fmt::format(R"(<nvSoundMng IsAddressables="{}"><nvAddressableMng Type="AudioClip"/></nvSoundMng>)",
                            addressables))
                ->GetComponent<nvSoundMng>();
        const int before = audio.TimesPlayed("whoosh");
        for (const char* key : {"Event/whoosh", "Event/whoosh", "missing", "alert"}) sounds->PlayLoopSound(key);
        sounds->StopLoopSound("alert");
        EXPECT_EQ(audio.TimesPlayed("whoosh"), before);
        RunFrames(2);
        EXPECT_EQ(audio.TimesPlayed("whoosh"), before + (addressables ? 1 : 0));
        EXPECT_EQ(sounds->IsLoopSoundPlaying("Event/whoosh"), addressables);
        sounds->PlayLoopSound("Event/whoosh");
        RunFrames(2);
        EXPECT_EQ(audio.TimesPlayed("whoosh"), before + (addressables ? 1 : 0));
        EXPECT_EQ(audio.TimesPlayed("alert"), 0);
        EXPECT_FALSE(sounds->IsLoopSoundPlaying("missing"));
        sounds->StopAllLoopSounds();
        EXPECT_FALSE(sounds->IsLoopSoundPlaying("Event/whoosh"));
        sounds->GetNode()->DestroyNow();
    }
}

TEST(Vibration, APatternPlaysInTheBestWayThatTheDeviceHas) {
    struct Case {
        bool clicks, amplitudes, isLong, enabled;
        const char* felt;
    };
    for (const Case c : {Case{true, true, false, true, "clicks +0:0.78 +8:0.78 +142:0.59 +8:0.59"},
                         {true, true, true, true, "waveform [100, 50, 100] at [200, 0, 150]"},
                         {false, true, false, true, "waveform [100, 50, 100] at [80, 0, 60]"},
                         {false, false, false, true, ""},
                         {true, true, false, false, ""}}) {
        Stage stage;
        auto& vibrator = Platform::Replace<Vibrator, DesktopVibrator>();
        vibrator.Clicks = c.clicks;
        vibrator.AmplitudeControl = c.amplitudes;
        nvVibration::SetEnable(c.enabled);

        const auto pattern = std::make_shared<nvVibrationPatternSO>();
        pattern->name = "Merge-Big 2";
        pattern->StepList = {{100, 200}, {50, 0}, {100, 150, 0, c.isLong}};
        nvVibrationManagerSO patterns;
        patterns.PatternList = {{true, "???", pattern}};
        EXPECT_FALSE(patterns.Vibrate("Big"));
        EXPECT_TRUE(patterns.Vibrate("Merge"));
        EXPECT_EQ(vibrator.Last, c.felt);
    }
}

TEST_F(SoundTest, ThePackagedPatternsLoadAndRepeat) {
    auto& vibrator = Platform::Replace<Vibrator, DesktopVibrator>();
    vibrator.Clicks = false;
    const auto patterns = Presets::Find<nvVibrationManagerSO>("Main");
    ASSERT_TRUE(patterns);
    EXPECT_TRUE(patterns->Vibrate("merge", false) && patterns->Vibrate("Test", false));
    EXPECT_EQ(vibrator.Last, "");
    patterns->Vibrate("complete");
    EXPECT_EQ(vibrator.Last, "waveform [30, 60, 30, 60] at [72, 0, 72, 0]");
}

}  // namespace
