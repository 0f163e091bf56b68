#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Stage.h"

/// Sound effects and one music track, reached by Stage::System<Audio>().
///
/// Names are those of <content>/sounds/NAME.wav and <content>/music/NAME.wav; a folder or an extension in a name is
/// ignored. Until Open() has found a device nothing is heard, and everything else behaves the same.
class Audio : public StageSystem {
public:
    /// One playing effect; 0 is none.
    using Voice = int;

    struct Played {
        std::string Name;
        float Volume = 1;
        float Pitch = 1;
    };

    Audio();
    ~Audio() override;

    /// Opens the sound device. False, with a warning, when there is none.
    bool Open();

    /// Loads an effect ahead of its first use. False, with one warning a name, when there is no such file.
    bool Preload(std::string_view name);
    /// Whether an effect has been read from its file into memory, ahead or as it was first played: with a device only,
    /// as there is nothing to read it for without one.
    bool IsLoaded(std::string_view name) const;
    /// A pitch of 2 is an octave higher and twice as short.
    Voice Play(std::string_view name, float volume = 1, float pitch = 1);
    Voice PlayLoop(std::string_view name, float volume = 1);
    void Stop(Voice voice);
    bool IsPlaying(Voice voice) const;

    /// Scales every effect started from now on.
    float EffectVolume = 1;

    bool PlayMusic(std::string_view name, bool loop);
    void StopMusic();
    void PauseMusic();
    void ResumeMusic();
    bool IsMusicPlaying() const;
    /// The track that is playing or paused.
    const std::string& Music() const { return m_music; }

    /// The last few hundred effects asked for, oldest first.
    const std::deque<Played>& History() const { return m_history; }
    int TimesPlayed(std::string_view name) const;

private:
    struct Mixer;

    Voice Start(std::string_view name, float volume, float pitch, bool loop);

    std::unique_ptr<Mixer> m_mixer;
    std::deque<Played> m_history;
    std::string m_music;
    bool m_musicPaused = false;
};
