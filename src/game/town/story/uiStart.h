#pragma once

#include "game/shell/GamePopup.h"

/// The screen "Intro": plays the stories "start1", "start2"... for which it has a child of the same name, from where
/// the player left off, and then starts play.
class uiStart : public GamePopup {
public:
    /// No intro story will play again.
    static void MarkIntroDone();

    void Open();
    void NextStart() { Open(); }
    void onOpen() override { Open(); }
    void OnBackKeyClicked() override {}

private:
    void OnCloseStep();
};

/// Brings the picture of the first intro scene into focus.
class uiStory_start1 : public Component {
    void Start() override;
};
