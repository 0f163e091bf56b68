#include "framework/services/sound/nvSoundMng.h"

#include "engine/audio/Audio.h"

REGISTER_COMPONENT(nvSoundMng, Component);

void nvSoundMng::Describe(Schema<nvSoundMng>& schema) {
    schema.Field("SoundDir", &nvSoundMng::SoundDir)
        .Field("TimeDelay", &nvSoundMng::TimeDelay)
        .Field("m_bNativeAndroid", &nvSoundMng::m_bNativeAndroid)
        .Field("m_bNativeIOS", &nvSoundMng::m_bNativeIOS);
}

void nvSoundMng::PlayLoopSound(const std::string& addressableKey, float volume) {
    if (IsLoopSoundPlaying(addressableKey)) return;
    if (const Audio::Voice voice = Stage::System<Audio>().PlayLoop(addressableKey, volume))
        m_loopSounds[addressableKey] = voice;
    else
        Log::Warning("[nvSoundMng] Failed to load loop sound: {}", addressableKey);
}

void nvSoundMng::StopLoopSound(const std::string& addressableKey) {
    if (const auto loop = m_loopSounds.extract(addressableKey)) Stage::System<Audio>().Stop(loop.mapped());
}

void nvSoundMng::StopAllLoopSounds() {
    for (const auto& [key, voice] : std::exchange(m_loopSounds, {})) Stage::System<Audio>().Stop(voice);
}
