#pragma once

#include <functional>

#include "game/shell/GamePopup.h"

class nvHourTimer;

/// The popup of the no-cooldown boost, registered as "CooltimeZero". It offers the boost, or counts a running one
/// down; every close calls its callback.
class ui_CooltimeZero : public GamePopup {
public:
    static void Describe(Schema<ui_CooltimeZero>& schema);

    void onOpen() override { Open({}, Player_IsRunning()); }
    /// Offers the boost, or with `started` counts it down.
    void Open(std::function<void()> onClose, bool started);
    void Close() override;

private:
    static bool Player_IsRunning();

    Ref<Node> ReadyTitle, ReadyButton, StartButton;
    Ref<nvHourTimer> StartTimer;
    std::function<void()> m_actResult;
};
