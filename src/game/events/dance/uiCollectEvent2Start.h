#pragma once

#include <string>

#include "game/shell/GamePopup.h"

/// The screen "CollectEvent2Start": announces dance time, which begins with its button. The collect events that share
/// this screen are not there yet, so opening it by name does nothing.
class uiCollectEvent2Start : public GamePopup {
public:
    static void Describe(Schema<uiCollectEvent2Start>& schema);

    void OpenDanceEvent(const std::string& eventId);
    void onOpen() override {}

private:
    void OnClickStart();

    /// Each has a child an event.
    Ref<Node> TitleList, ContentList;
};
