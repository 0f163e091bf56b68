#include "framework/services/sound/zSoundAndroid.h"

#include "platform/NativeSound.h"
#include "platform/Platform.h"

namespace {

NativeSound& Player() {
    return Platform::Get<NativeSound>();
}

}  // namespace

int zSoundAndroid::play(const std::string& name, float fVolume, float fTimeDelay) {
    return TakeTurn(m_arrAudoClip[name], fTimeDelay) ? Player().PlayEffect(FullPath(name), fVolume) : Refused;
}

zSndSrc* zSoundAndroid::load(const std::string& name) {
    const auto [entry, isNew] = m_arrAudoClip.try_emplace(name);
    if (isNew) entry->second.id = Player().PreloadEffect(FullPath(name));
    return &entry->second;
}

int zSoundAndroid::StartTrack(const std::string& name, bool bLoop) {
    return Player().PlayMusic(FullPath(name), bLoop);
}

void zSoundAndroid::StopTrack() {
    Player().StopMusic();
}

void zSoundAndroid::pauseMusic() {
    Player().PauseMusic();
}

void zSoundAndroid::resumeMusic() {
    Player().ResumeMusic();
}
