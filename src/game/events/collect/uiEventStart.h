#pragma once

#include "game/shell/GamePopup.h"

class Image;
class Label;
class nvEncrypt;
class nvHourTimer;

/// "CollectEventStart": announces the first collect event that has just been chosen, and starts it with its button.
/// While the run waits to start, the button is the only way out.
class uiEventStart : public GamePopup {
public:
    static void Describe(Schema<uiEventStart>& schema);

    void onOpen() override { Open(); }
    void Open();
    void OnBackKeyClicked() override { OnClickClose(); }

protected:
    /// The second popup shows the same without marking the event's badge as found in the book.
    bool m_bMarkFound = true;

private:
    void OnClickClose();
    void OnClickStart();

    Ref<Label> TitleText, HelpText;
    Ref<Image> EventImage;
    Ref<nvHourTimer> EventTimer;
    /// Each has a child an event, whose name holds its id.
    Ref<Node> TitleList;
};

/// The first collect event's popup of the same content and buttons, for the scene's buttons that bring it back.
class uiEventEnd : public uiEventStart {
public:
    static void Describe(Schema<uiEventEnd>& schema) {}
    uiEventEnd() { m_bMarkFound = false; }
};

/// Takes a run from Ready to Start; over the town it goes to the board, whose arrival plays it, and otherwise the
/// board plays it now. The two collect events' start popups share it.
void StartCollectEvent(nvEncrypt& state, void (*boardStep)());
