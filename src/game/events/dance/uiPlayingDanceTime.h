#pragma once

#include <functional>
#include <optional>

#include "game/shell/GamePopup.h"

class Image;
class Label;
class nvLoading;
struct CDanceParty;

/// The screen "PlayingDanceParty": counts a party in, shows the seconds that are left, and stops it.
class uiPlayingDanceTime : public GamePopup {
public:
    static void Describe(Schema<uiPlayingDanceTime>& schema);

    /// `onStart` runs when the countdown is over and the dancing begins.
    void Open(const CDanceParty& party, std::function<void()> onStart);
    /// Ignored during the party's first seconds.
    void OnClickStopDanceTime();
    void onOpen() override {}
    void OnBackKeyClicked() override { OnClickStopDanceTime(); }

private:
    Routine PlayDance(int danceSeconds, int lockedSeconds, std::function<void()> onStart);
    void StopDance();

    Ref<Image> Background;
    Ref<Label> TimeText;
    Ref<nvLoading> LockLoading;
    Ref<Node> StopButton, CountDownGroup;
    Ref<Label> CountDownText;
    float CountDownSec = 1;

    std::optional<Color> m_colBackground;
};
