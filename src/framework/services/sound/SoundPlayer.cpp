#include "framework/services/sound/SoundPlayer.h"

#include "framework/services/sound/GameSnd.h"

REGISTER_COMPONENT(SoundPlayer, Component);

void SoundPlayer::Describe(Schema<SoundPlayer>& schema) {
    schema.Handler("PlaySound", &SoundPlayer::PlaySound);
}

void SoundPlayer::PlaySound(const std::string& soundName) {
    if (soundName.empty())
        Log::Warning("Sound name is null or empty.");
    else
        GameSnd::Play(soundName);
}
