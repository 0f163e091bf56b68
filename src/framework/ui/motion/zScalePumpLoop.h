#pragma once

#include "framework/ui/motion/ScalePump.h"

/// The older pump, always endless. To start it call SetEnable(true) and Play; to stop it, SetEnable(false) and Stop.
class zScalePumpLoop : public ScalePump {
public:
    static void Describe(Schema<zScalePumpLoop>& schema);

    void Play();
    void Stop();
    /// False stops nothing; it keeps the pump from starting when the pop-in next ends.
    void SetEnable(bool bFlag);
    /// False does nothing.
    void SetPlay(bool bFlag);
    void SetReadyDelayTime(float fTime) { ReadyDelayTime = fTime; }
    /// The end of the pop-in.
    void onPlay();

    bool bPlay = true;
    bool bReady = true;  ///< From being shown until the pop-in has ended.

protected:
    void Begin() override;
    void Rest() override;

private:
    void StartPopIn();
};
