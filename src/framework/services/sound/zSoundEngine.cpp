#include "framework/services/sound/zSoundEngine.h"

#include "engine/audio/Audio.h"

namespace {

Audio& Mixer() {
    return Stage::System<Audio>();
}

}  // namespace

int zSoundEngine::play(const std::string& name, float fVolume, float fTimeDelay) {
    zSndSrc& snd = m_arrAudoClip[name];
    if (!TakeTurn(snd, fTimeDelay)) return Refused;
    Mixer().Play(FullPath(name), fVolume);
    return snd.id;
}

zSndSrc* zSoundEngine::load(const std::string& name) {
    return Mixer().Preload(FullPath(name)) ? &m_arrAudoClip[name] : nullptr;
}

float zSoundEngine::volume() const {
    return Mixer().EffectVolume;
}

void zSoundEngine::setVolume(float volume) {
    Mixer().EffectVolume = volume;
}

int zSoundEngine::StartTrack(const std::string& name, bool bLoop) {
    return Mixer().PlayMusic(FullPath(name), bLoop) ? 0 : Refused;
}

void zSoundEngine::StopTrack() {
    Mixer().StopMusic();
}

void zSoundEngine::pauseMusic() {
    Mixer().PauseMusic();
}

void zSoundEngine::resumeMusic() {
    Mixer().ResumeMusic();
}

bool zSoundEngine::isMusicPlaying() const {
    return Mixer().IsMusicPlaying();
}
