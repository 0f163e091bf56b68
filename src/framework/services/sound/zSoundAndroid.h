#pragma once

#include "framework/services/sound/zSoundMng.h"

/// Plays through the device's own low-latency player.
class zSoundAndroid : public zSoundMng {
public:
    int play(const std::string& name, float fVolume, float fTimeDelay) override;
    zSndSrc* load(const std::string& name) override;
    void pauseMusic() override;
    void resumeMusic() override;

protected:
    int StartTrack(const std::string& name, bool bLoop) override;
    void StopTrack() override;
};
