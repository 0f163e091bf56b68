#pragma once

#include <map>
#include <optional>

#include "framework/ui/lists/nvRecycleCell.h"
#include "game/orders/book/BookTab.h"
#include "game/orders/book/WholeBook.h"

class Button;
class nvRecycleScrollView;

/// The whole book, registered as "Book2": every chain of a tab in one grid, of which only the lines in sight have
/// nodes.
class uiAllCollection2 : public WholeBook {
public:
    static void Describe(Schema<uiAllCollection2>& schema);

    void Open() override;
    void RefreshAhead() override;
    void Close() override;
    void SelectTab(const std::string& tab) override;
    /// Notes that the reward at that place is taken, and brings the next into sight. False when none is left.
    bool CheckRewardSnap(int index);
    /// Of the tab that shows; null outside it.
    CBookItem2* GetBookItem(int index) const;
    /// Catches up with what was done on a chain's own page.
    void RefreshItems();

protected:
    Label* TitleTemplate() const override;

private:
    static constexpr float kSnapSeconds = 0.75f;

    CBookTab& getTab(const std::string& tab);
    void SavePosition();
    void OnToggleSelectTab() override;
    void OnRefreshLimitedSale();

    int ColumnNum = 4;
    /// The height of a person's cell on the people page, which shows the name under the picture.
    float PersonHeight = 0;
    Ref<Node> ContentList;
    Ref<nvRecycleScrollView> recycleScrollView;

    std::map<std::string, CBookTab> m_dicBookTab;
    CBookTab* m_cBookTab = nullptr;
    /// The tab that shows, and the one that the list was last filled with.
    std::string m_sTab = "item", m_sOldTab;
};

/// A cell of the whole book's grid: a chain's title, a level, or nothing.
class mgBookItem2 : public nvRecycleCell {
public:
    static void Describe(Schema<mgBookItem2>& schema);

    void OnUpdate() override;
    bool IsRewardable() const;
    Label* Title() const { return ItemNameText.Get(); }
    void RefreshLimitedSale();

private:
    CBookItem2* Item() const;
    void ShowLevel(const CBookItem2& item);
    /// A person stands at the top of the cell, the name under the picture and the reward's button under the name.
    void PlacePicture(bool person);
    void OnClickReward();
    void OnClickBuyItem();
    void OnClickOpenCollection();

    static constexpr float kPersonTop = 10;

    BookCell m_view;
    Ref<Button> ItemGroup;
    Ref<Node> TitleGroup, DetailButton, RewardDiamondPosition;
    Ref<Label> ItemNameText, PersonNameText;
    /// Where the picture and its blank stand in a cell of a chain's level, as the cell was made.
    std::optional<Vec2> m_picturePos;
};
