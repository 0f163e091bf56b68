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

private:
    void OnClickClose();
    void OnClickStart();

    Ref<Label> TitleText, HelpText;
    Ref<Image> EventImage;
    Ref<nvHourTimer> EventTimer;
    /// Each has a child an event, whose name holds its id.
    Ref<Node> TitleList;
};

/// Takes a run from Ready to Start; over the town it goes to the board, whose arrival plays it, and otherwise the
/// board plays it now. The two collect events' start popups share it.
void StartCollectEvent(nvEncrypt& state, void (*boardStep)());
