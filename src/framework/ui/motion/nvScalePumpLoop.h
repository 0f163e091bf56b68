#pragma once

#include "framework/ui/motion/ScalePump.h"

/// Swells and shrinks its node to draw the eye: endlessly, in bursts, or once.
class nvScalePumpLoop : public ScalePump {
public:
    static void Describe(Schema<nvScalePumpLoop>& schema);

    /// With `bPlay` it also plays each time it is shown from now on.
    void Play(bool bPlay = true);
    /// With `bStop` it eases back and stays still when shown again; without, it snaps back and resumes then.
    void Stop(bool bStop = true);
    void SetPlay(bool bFlag) { bFlag ? Play(true) : Stop(true); }
    bool IsPlay() const { return PlayOnEnable; }

    bool IsLoop = true;
    int LoopCnt = 0;      ///< Pumps in a burst; 0 is endless.
    float LoopDelay = 0;  ///< The pause after a burst.

protected:
    void Begin() override;
    void Rest() override { Stop(false); }

private:
    bool m_bPlayState = false;
    Tween m_easeBack;
};
