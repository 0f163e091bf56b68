#include "framework/services/sound/nvSoundMng.h"

#include "engine/audio/Audio.h"
#include "engine/io/Assets.h"
#include "framework/services/assets/nvAddressableMng.h"

REGISTER_COMPONENT(nvSoundMng, Component);

namespace {

Audio& Mixer() {
    return Stage::System<Audio>();
}

}  // namespace

void nvSoundMng::Describe(Schema<nvSoundMng>& schema) {
    schema.Field("SoundDir", &nvSoundMng::SoundDir)
        .Field("TimeDelay", &nvSoundMng::TimeDelay)
        .Field("IsAddressables", &nvSoundMng::IsAddressables)
        .Field("m_bNativeAndroid", &nvSoundMng::m_bNativeAndroid)
        .Field("m_bNativeIOS", &nvSoundMng::m_bNativeIOS);
}

void nvSoundMng::LoadSoundAddressable(std::string name, std::function<void(std::shared_ptr<const SoundClip>)> done) {
    if (name.find('.') == std::string::npos) name += ".wav";
    const Ref<nvAddressableMng> assets = IsAddressables ? GetComponent<nvAddressableMng>() : nullptr;
    if (!assets) return done(nullptr);
    assets->LoadSound(this, name, [done](Object*, std::shared_ptr<const SoundClip> clip) { done(std::move(clip)); });
}

void nvSoundMng::PlayLoopSound(const std::string& addressableKey, float volume) {
    if (IsLoopSoundPlaying(addressableKey)) return;
    // Asked twice while loading, the sound starts once, at the volume asked for last.
    m_loopsLoading[addressableKey] = volume;
    LoadSoundAddressable(addressableKey, [this, addressableKey](std::shared_ptr<const SoundClip> clip) {
        const auto wanted = m_loopsLoading.extract(addressableKey);
        if (!wanted) return;
        if (!clip) return Log::Warning("[nvSoundMng] Failed to load loop sound: {}", addressableKey);
        PlayLoopSoundInternal(addressableKey, *clip, wanted.mapped());
    });
}

void nvSoundMng::PlayLoopSoundInternal(const std::string& soundKey, const SoundClip& clip, float volume) {
    // A voice of the key that still sounds starts again from the beginning.
    if (const auto playing = m_loopSounds.find(soundKey); playing != m_loopSounds.end()) Mixer().Stop(playing->second);
    if (const Audio::Voice voice = Mixer().PlayLoop(clip.name, volume))
        m_loopSounds[soundKey] = voice;
    else
        m_loopSounds.erase(soundKey);
}

bool nvSoundMng::IsLoopSoundPlaying(const std::string& addressableKey) const {
    const auto loop = m_loopSounds.find(addressableKey);
    return loop != m_loopSounds.end() && Mixer().IsPlaying(loop->second);
}

void nvSoundMng::StopLoopSound(const std::string& addressableKey) {
    m_loopsLoading.erase(addressableKey);
    if (const auto loop = m_loopSounds.extract(addressableKey)) Mixer().Stop(loop.mapped());
}

void nvSoundMng::StopAllLoopSounds() {
    m_loopsLoading.clear();
    for (const auto& [key, voice] : std::exchange(m_loopSounds, {})) Mixer().Stop(voice);
}
