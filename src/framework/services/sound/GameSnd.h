#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"

struct zSndSrc;

/// Every sound of the game goes through here: effects by name, one music track, and the player's two switches. It works
/// from the first call; Init only changes the settings.
class GameSnd {
public:
    /// As a gap: the one given to Init.
    static constexpr float DefaultGap = -1;

    static constexpr std::string_view DefaultFolder = "Sounds";
    static constexpr float UsualGap = 0.03f;

    /// `bNative` chooses the device's own player over the engine's mixer.
    static void Init(std::string_view dir, float fTimeDelay, bool bNative = false);

    /// Plays an effect, unless it was played less than its gap ago.
    static void Play(std::string_view name, float fVolume = 1, float fTimeDelay = DefaultGap);
    /// Raised with the name of every effect that was not refused, also while effects are switched off.
    static Event<const std::string&>& OnPlay();
    /// Loads an effect ahead of its first use; null when there is none of that name.
    static zSndSrc* Load(std::string_view name);
    static float Volume();
    static void SetVolume(float volume);

    /// Asking for the current track changes nothing. While music is off the track waits for ResumeMusic.
    static void PlayMusic(std::string_view name, bool bLoop = true);
    static void StopMusic();
    static void PauseMusic();
    static void ResumeMusic();
    static bool IsMusicPlaying();
    static void OnEnterBackgroundMusic();
    static void OnEnterForegroundMusic();

    /// The switches are stored at once. They start and stop nothing.
    static bool IsMusic();
    static bool IsSound();
    static void SetMusic(bool bFlag);
    static void SetSound(bool bFlag);
};
