#pragma once

#include "game/events/common/windows/nvUIEventPlay.h"

class Label;

/// The window of the event "TownBingo": its currency and the time left.
class uie_TownBingo_Play : public nvUIEventPlay {
public:
    static void Describe(Schema<uie_TownBingo_Play>& schema);

    void UIEvent_Create() override {}
    void UIEvent_Open() override;
    void UIEvent_Close() override;
    void OnClickOpenGameplay();

private:
    void RefreshItemText();

    Ref<Label> ItemText;
};
