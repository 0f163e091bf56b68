#pragma once

#include <string>

#include "game/shell/GamePopup.h"

class Rig;

/// A popup whose one button plays a figure's animation "play". The back key does the same.
class SpinPopup : public GamePopup {
public:
    static void Describe(Schema<SpinPopup>& schema);

    void Close() override;
    void OnBackKeyClicked() override { OnClickSpin(); }

protected:
    virtual Rig& Figure() const = 0;
    /// An event of the animation that is not a sound.
    virtual void OnSpinEvent(const std::string& name) = 0;

    void ShowAtRest();
    bool IsAtRest() const { return SpinButton->ActiveSelf(); }

private:
    void OnClickSpin();

    Ref<Node> SpinButton;
};
