#pragma once

#include "engine/scene/Component.h"
#include "game/shell/GamePopup.h"

class CanvasGroup;

/// The banner that says whether power mode has gone on or off. It pops in, stays a moment and fades.
class uiPowerModeOnOff : public Component {
public:
    static void Describe(Schema<uiPowerModeOnOff>& schema);

    void ShowOn(bool on);
    void CloseOn();

private:
    Ref<Node> OnGroup, OffGroup;
    Ref<CanvasGroup> CanvasAlpha;
};

/// The popup "PowerMode", which introduces power mode once.
class uiPowerModeOn : public GamePopup {
public:
    static void Describe(Schema<uiPowerModeOn>& schema);

    void onOpen() override { Open(); }
    void Open();
    void Close() override;
};
