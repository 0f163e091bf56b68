#pragma once

#include "framework/services/sound/zSoundMng.h"

/// Plays through the engine's mixer.
class zSoundEngine : public zSoundMng {
public:
    int play(const std::string& name, float fVolume, float fTimeDelay) override;
    zSndSrc* load(const std::string& name) override;
    float volume() const override;
    void setVolume(float volume) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;

protected:
    int StartTrack(const std::string& name, bool bLoop) override;
    void StopTrack() override;
};
