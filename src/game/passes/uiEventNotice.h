#pragma once

#include "game/shell/GamePopup.h"

class Image;
class Label;

/// The merge event's part of a notice: the event's pieces, from the first to the one of the last mission.
class eventNoticeMergeSeason : public Component {
public:
    static void Describe(Schema<eventNoticeMergeSeason>& schema);

    /// Fills it for the merge event that the player has.
    void Open();

private:
    /// One child a merge event, whose name holds its id.
    Ref<Node> EventList;
    Ref<Image> Item1Image, Item2Image, FinishImage;
    Ref<Label> TitleText;
};

/// The notice of a running event, "EventNotice", with its countdown and a way to the event. Each key that it tells of
/// has a child of `EventList` whose name holds the key; a key without one shows nothing.
class uiEventNotice : public GamePopup {
public:
    static void Describe(Schema<uiEventNotice>& schema);

    /// Only `Open` with a key shows it.
    void onOpen() override {}
    void Open(const std::string& eventKey, int64_t endTime);
    /// Closes, and leads to the merge event's screen: from the town by way of the board.
    void OnClickEventMerge();
    /// A parade's notice leads to its screen.
    void OnClickParade();
    const std::string& Key() const { return m_sEvent; }

private:
    Ref<Node> EventList;
    /// The ribbons over the frame, one a notice, named as the notices are.
    Ref<Node> TitleList;
    std::string m_sEvent;
};
