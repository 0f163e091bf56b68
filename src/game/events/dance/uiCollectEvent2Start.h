#pragma once

#include <string>

#include "game/shell/GamePopup.h"

class Image;
class Label;
class nvHourTimer;

/// The screen "CollectEvent2Start": announces the second collect event that has just been chosen and starts it with
/// its button, and in a second mode announces dance time. While the collect event waits to start, in either mode,
/// the button is the only way out.
class uiCollectEvent2Start : public GamePopup {
public:
    static void Describe(Schema<uiCollectEvent2Start>& schema);

    void onOpen() override { Open(); }
    void Open();
    void OpenDanceEvent(const std::string& eventId);
    void OnBackKeyClicked() override { OnClickClose(); }

private:
    void OnClickClose();
    void OnClickStart();

    /// Each has a child a dance id, whose name holds it; the titles one named "collect" and the contents one a kind
    /// of collect event, "constellation" or "fevertime".
    Ref<Node> TitleList, ContentList;
    /// The collect event's title, and the help and picture of each kind.
    Ref<Label> TitleText, HelpText, FeverHelpText;
    /// The start button's word, which differs between the two modes.
    Ref<Label> StartText;
    Ref<Image> EventImage, FeverImage;

    bool m_nDanceTime = false;
};
