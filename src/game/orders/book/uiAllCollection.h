#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/ui/Pointer.h"
#include "framework/ui/lists/nvRecycleCell.h"
#include "game/orders/book/WholeBook.h"

class ScrollView;
class mgCollectionPart;
class nvVerticalnvRecycleScrollView;
class uiCollectionTab;

/// The whole book as plain pages, registered as "Book": the one that the board's book button opens.
class uiAllCollection : public WholeBook {
public:
    void onCreate() override { SelectTab("item"); }
    void Open() override;
    void RefreshAhead() override;

protected:
    std::vector<Node*> ShownOnOpening() const override;
    Label* TitleTemplate() const override;

private:
    /// The page that shows when the book first opens.
    Ref<uiCollectionTab> FirstPage() const;
    /// The page that the book opens at: that of the tab chosen, else the first.
    Ref<uiCollectionTab> OpeningPage() const;
};

/// A page of `uiAllCollection`. Its node is named after its category. Its list builds the blocks of the chains in
/// sight alone, and gives a block that leaves the sight to the next chain that comes.
class uiCollectionTab : public Component, public PointerHandler {
public:
    static void Describe(Schema<uiCollectionTab>& schema);

    void OnPointerDown(const PointerEvent&) override;
    /// The hidden block that those of the page copy.
    Ref<mgCollectionPart> Template() const;
    /// The chains of the page, in order, as the list shows them.
    const std::vector<std::string>& Chains() const { return m_chains; }
    /// How far the block of that chain begins from the top of the list.
    float PartTop(int index) const;
    /// Lays out the page's chains and fills the blocks in sight, unless it holds those chains already; false then.
    bool Fill();
    /// Brings the page up to date while it is hidden, as its showing would.
    void RefreshHidden();

private:
    void OnEnable() override;
    /// Scrolls to the first reward that waits.
    void OnAutoScroll();
    /// The place in `m_chains` of the first chain with a reward that waits, and that level; nothing if none waits.
    std::optional<std::pair<int, int>> FirstReward() const;

    Ref<ScrollView> Scroll;
    Ref<nvVerticalnvRecycleScrollView> List;
    Ref<Node> ContentList;

    std::vector<std::string> m_chains;
    /// The levels that each chain shows, as its block lays them out.
    std::vector<int> m_levels;
    bool m_bPointerDown = false, m_bStartScroll = false;
    Tween m_glide;
};

/// One chain on a page of `uiAllCollection`: its ribbon and a grid of its levels.
class mgCollectionPart : public nvRecycleCell {
public:
    static void Describe(Schema<mgCollectionPart>& schema);

    /// The levels of a chain that have a picture to show.
    static int LevelsOf(const std::string& chain);

    void OnUpdate() override;
    void Set(const std::string& tab, const std::string& chain);
    Label* Title() const { return NameText.Get(); }
    /// How tall the block is with so many levels, as its layout makes it.
    float HeightFor(int levels) const;
    /// How far below the top of the block the cell of that level begins.
    float LevelTop(int level) const;
    const std::string& Chain() const { return m_sChain; }
    /// The node of that level, from 1; null if the block has none.
    Ref<Node> LevelCell(int level) const;

private:
    Ref<Node> CollectionList, prefabCollection;
    Ref<Label> NameText;

    std::string m_sChain;
    int m_nMaxLevel = 0;
    /// The chain's finds, makes and rewards taken when its cells were last set; no word of flags reaches them.
    std::array<uint32_t, 3> m_flags{4'200'000'000u, 4'200'000'000u, 4'200'000'000u};
};

/// Marks a reward that waits, for a page to scroll to.
class NewRedPoint : public Component {};
