#pragma once

#include <string>
#include <vector>

#include "game/shell/GamePopup.h"

class Grid;
class Label;
class MoneyPanel;
class ScrollView;
struct CBook;

/// The book's page for one chain, registered as "Collection": its levels, where its pieces come from, and the odds of
/// a chest. Links lead on to other chains, and closing leads back.
class uiCollection : public GamePopup {
public:
    static void Describe(Schema<uiCollection>& schema);

    void Open(const std::string& itemId);
    void Close() override { Close(false); }
    /// With `bStack`, goes back to the chain before, if there is one.
    void Close(bool bStack);
    void OnClose() override;
    /// ",chain,chain,": the chains that have a note of help.
    std::string GetHelpList() const;
    /// Empty while closed.
    const std::string& ShownId() const { return m_sID; }

    Ref<MoneyPanel> Money;

private:
    void openCollection(const std::string& id);
    void ShowHelp();
    void ShowLevels();
    void ShowTitle();
    void refreshAcquireSlot();
    void ShowNoMaker(const CBook& book, const std::vector<std::string>& list);
    /// The chain that produces the shown piece; empty when there is none.
    std::string MakerOf(const CBook& book) const;
    std::vector<std::string> Products(const CBook& book) const;
    void refreshChestBoxRateSlot();
    void FitWindow();
    void ShowArrows();
    void MakerHighlight_SelectedItem();
    void OnRefreshLimitedSale();
    void CheckTutorialCollection();
    void OnClickDiamondShop();
    void OnClickUpgradePkg();

    Ref<ScrollView> ItemGroup;
    Ref<Node> CollectionList, prefabCollection, BottomInfo, AcquireSlotGroup, prefabAcquireSlot;
    Ref<Grid> MakeItemListLayout;
    Ref<Node> ChestRateInfoGroup, ChestRateInfoList, HelpGroup, ShopButton, SeasonButton, WithoutEnergy;
    Ref<Label> TitleText, BottomTitleText, ChestRateInfoText, NoMakerText;
    /// Shows when the chain offers nothing else to tap (nothing makes it, no rates, no help with a button).
    Ref<Node> OkButton;

    std::string m_sID, m_sName;
    int m_nLevel = 0;
    std::vector<std::string> m_stackItem;
};
