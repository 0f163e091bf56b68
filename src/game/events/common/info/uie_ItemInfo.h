#pragma once

#include <string>
#include <vector>

#include "framework/foundation/cells/nvItem.h"
#include "framework/ui/zViewBehaviour.h"
#include "game/events/common/nvUIEventTypes.h"

class Image;
class Label;
class Panel_ItemInfoInBox;
class uie_ItemInfo;
struct CUIEventRewarBox;

/// One line of a box's contents: the item, its level, its count and its chance.
class uie_ChestRateInfoSlot : public Component {
public:
    static void Describe(Schema<uie_ChestRateInfoSlot>& schema);

    /// Gives the line's text, or nothing for an item that the game cannot explain (the row then stays hidden).
    std::optional<std::string> Set(uie_ItemInfo* window, const std::string& id, const std::string& rate, int count);
    void OnClickOpenItemInfo();

private:
    Ref<Node> InfoImage;
    Ref<Image> IconImage;
    Ref<Node> MaxImage;
    Ref<Label> NameText, RateText, LvText;
    Ref<Node> NumBox;
    Ref<Label> NumText;

    std::string m_sID;
    Ref<uie_ItemInfo> m_uieItemInfo;
};

/// The window that explains an item: an event item's title and help, or everything a reward box may hold with its
/// chance. With a place to point at, a box shows only what it always holds, in a bubble there.
class uie_ItemInfo : public zViewBehaviour {
public:
    static void Describe(Schema<uie_ItemInfo>& schema);
    /// The level of a box's table that its opening draws at, and so the one whose chances are shown.
    static constexpr int kBoxDrawLevel = 1;

    /// False for an item that no event explains.
    bool Open(const std::string& item, Node* position = nullptr, const std::vector<nvItemPtr>& list = {});
    void Close();
    void OnClose();
    void OnBackKeyClicked() { OnClose(); }
    /// The centre's messages.
    void OpenItemInfo(const nvUIEventItemInfoRequest& request);
    void CloseItemInfo() { Close(); }

    /// The chance of a weight, as the window writes it: "25%", "0.001%".
    static std::string RateText(int weight, int total);

private:
    void ShowEventItem(const std::string& item);
    void ShowBox(const std::string& item, const std::vector<nvItemPtr>& list);
    void refreshChestBoxRateSlot(const std::vector<nvItemPtr>& list);

    Ref<Image> IconImage, UIEventItemImage;
    Ref<Label> NameText, _itemHelpText;
    Ref<Node> ChestRateInfoList;
    Ref<Label> ChestRateInfoText;
    Ref<Node> ChestRateInfoGroup;
    Ref<Panel_ItemInfoInBox> SimpleItemInfoBox;

    const CUIEventRewarBox* m_cRewardBox = nullptr;
    std::string m_sItem;
};

/// A marker that templates may carry.
class uie_Item : public Component {
public:
    static void Describe(Schema<uie_Item>& schema) {}
};
