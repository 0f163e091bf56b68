#pragma once

#include <string>

#include "game/shell/GamePopup.h"

class Image;
class Label;

/// One kind of present in the list after a party: how much each guest gives, how many do, and the total.
class Prefab_DanceRewardItem : public Component {
public:
    static void Describe(Schema<Prefab_DanceRewardItem>& schema);

    /// The key is "id/count".
    void Set(const std::string& key, int guests);

private:
    Ref<Image> ItemImage;
    Ref<Label> ItemNumText, NumText, TotalText;
};

/// The screen "EndDanceParty": lists the guests' presents. Closing it ends the party, and they hand them over.
/// Before the player has any regular it says that no presents came, instead of the rule that promises some.
class ui_DanceEnd : public GamePopup {
public:
    static void Describe(Schema<ui_DanceEnd>& schema);

    void Open();
    void onOpen() override { Open(); }
    void OnClose() override;

private:
    void OnComplete();
    void OnClickRewardOK() { OnClose(); }

    Ref<Node> RewardItemList, RewardItemPrefab, RewardButton;
    Ref<Node> AboutText, NoneText;
};
