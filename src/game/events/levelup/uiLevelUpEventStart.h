#pragma once

#include <string>
#include <vector>

#include "framework/foundation/cells/nvItem.h"
#include "game/shell/GamePopup.h"

class Image;
class Label;
class nvHourTimer;

/// "LevelUpEventStart": announces the level-up event and sends the player to its board. The town opens it by itself
/// while the event is ready, and then only its button leaves it.
class uiLevelUpEventStart : public GamePopup {
public:
    static void Describe(Schema<uiLevelUpEventStart>& schema);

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
    std::string m_sEventID;
};

/// "LevelUpEventEnd": the gifts of the floor that the level-up event completes, a piece a row. Only its button leaves
/// it, and the town then flies them and moves to the next floor.
class uiLevelUpEventEnd : public GamePopup {
public:
    static void Describe(Schema<uiLevelUpEventEnd>& schema);

    void onOpen() override { Open(); }
    void Open();
    void OnBackKeyClicked() override {}

private:
    void OnClickReward();

    Ref<Node> RewardGroup;
    std::vector<nvItemPtr> m_jsonReward;
};
