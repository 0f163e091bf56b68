#include "framework/services/sound/GameSnd.h"

#include "engine/io/Preferences.h"
#include "engine/scene/Stage.h"
#include "framework/services/sound/zSoundAndroid.h"
#include "framework/services/sound/zSoundEngine.h"

namespace {

constexpr std::string_view kSoundSwitch = "_Sound";
constexpr std::string_view kMusicSwitch = "_Music";

struct SoundState : StageSystem {
    SoundState() { m_sndManager->init(std::string(GameSnd::DefaultFolder), GameSnd::UsualGap); }

    std::unique_ptr<zSoundMng> m_sndManager = std::make_unique<zSoundEngine>();
    /// The track that the game last asked for, and whether the backend has been given it.
    std::string m_musicFile;
    bool m_bMusicPlaying = false;
    Event<const std::string&> OnPlay;
};

SoundState& State() {
    return Stage::System<SoundState>();
}

zSoundMng& Backend() {
    return *State().m_sndManager;
}

void SetSwitch(std::string_view key, bool on) {
    Preferences::SetInt(key, on ? 1 : 0);
    Preferences::Save();
}

}  // namespace

void GameSnd::Init(std::string_view dir, float fTimeDelay, bool bNative) {
    StopMusic();
    if (bNative)
        State().m_sndManager = std::make_unique<zSoundAndroid>();
    else
        State().m_sndManager = std::make_unique<zSoundEngine>();
    Backend().init(std::string(dir), fTimeDelay);
}

// ---- Effects

void GameSnd::Play(std::string_view name, float fVolume, float fTimeDelay) {
    const std::string sound(name);
    if (IsSound() && Backend().play(sound, fVolume, fTimeDelay) == zSoundMng::Refused) return;
    OnPlay().Raise(sound);
}

Event<const std::string&>& GameSnd::OnPlay() {
    return State().OnPlay;
}

zSndSrc* GameSnd::Load(std::string_view name) {
    return Backend().load(std::string(name));
}

float GameSnd::Volume() {
    return Backend().volume();
}

void GameSnd::SetVolume(float volume) {
    Backend().setVolume(volume);
}

// ---- Music

void GameSnd::PlayMusic(std::string_view name, bool bLoop) {
    SoundState& state = State();
    if (name == state.m_musicFile) return;
    state.m_musicFile = name;
    state.m_bMusicPlaying = IsMusic();
    // With music off the paused track is dropped, or switching it on would bring back the wrong one.
    if (state.m_bMusicPlaying)
        Backend().playMusic(state.m_musicFile, bLoop);
    else
        Backend().stopMusic();
}

void GameSnd::StopMusic() {
    if (std::exchange(State().m_musicFile, {}).empty()) return;
    Backend().stopMusic();
    State().m_bMusicPlaying = false;
}

void GameSnd::PauseMusic() {
    if (!State().m_musicFile.empty()) Backend().pauseMusic();
}

void GameSnd::ResumeMusic() {
    if (State().m_musicFile.empty() || !IsMusic()) return;
    if (State().m_bMusicPlaying)
        Backend().resumeMusic();
    else
        PlayMusic(std::exchange(State().m_musicFile, {}), true);
}

bool GameSnd::IsMusicPlaying() {
    return Backend().isMusicPlaying();
}

void GameSnd::OnEnterBackgroundMusic() {
    if (IsMusic()) Backend().onEnterBackgroundMusic();
}

void GameSnd::OnEnterForegroundMusic() {
    if (IsMusic()) Backend().onEnterForegroundMusic();
}

// ---- The switches

bool GameSnd::IsMusic() {
    return Preferences::GetInt(kMusicSwitch, 1) > 0;
}

bool GameSnd::IsSound() {
    return Preferences::GetInt(kSoundSwitch, 1) > 0;
}

void GameSnd::SetMusic(bool bFlag) {
    SetSwitch(kMusicSwitch, bFlag);
}

void GameSnd::SetSound(bool bFlag) {
    SetSwitch(kSoundSwitch, bFlag);
}
