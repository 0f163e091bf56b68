#pragma once

#include <string>
#include <vector>

#include "game/shell/GamePopup.h"

class Image;
class Label;

/// Introduces a producer that the player has made for the first time: what it makes, and whether it needs energy.
/// Registered as "NewMakeItem".
class uiNewMakeItem : public GamePopup {
public:
    static void Describe(Schema<uiNewMakeItem>& schema);

    void onOpen() override {}
    /// Two producers first tell their story, and show the popup when it ends.
    void Open(const std::string& producerId);
    void OnShow(const std::string& producerId);
    void OnTutorialClose(const std::string& result);
    void Close() override;
    void OnClose() override;

    /// The pieces that the producer makes, for its level: those of its own row, else its chains at the levels of
    /// its level's row.
    static std::vector<std::string> MadePieces(const std::string& producerId, std::vector<std::string>& names);

private:
    void refreshAcquireSlot();

    Ref<Image> ItemImage;
    Ref<Label> ItemNameText, HelpText, LevelUpText, BottomTitleText;
    Ref<Node> AcquireSlotGroup, BottomInfo, WithoutEnergy;

    std::string m_sName, m_sID, m_sMakeID;
    int m_nLevel = 0;
    std::vector<std::string> m_listItem, m_listItemHelp;
};
