#pragma once

#include <string>
#include <vector>

#include "engine/scene/Routine.h"
#include "game/shell/GamePopup.h"

class Label;
class MoneyPanel;
class ToggleGroup;
class nvGauge;

/// What the two screens of the whole book share: a tab for each category, with a gauge of its finds and a mark for
/// waiting rewards, and the gauge of all finds.
class WholeBook : public GamePopup {
public:
    static void Describe(Schema<WholeBook>& schema);

    /// The chains that the book lists under a tab, in the table's order.
    static std::vector<std::string> ChainsOf(const std::string& tab);
    /// Builds both books now, hidden, with the glyphs of their texts, and from `delay` seconds on draws ahead those
    /// of the texts that they write as they open, in slices of a fraction of a millisecond a frame: their titles and
    /// every chain's, which a page flung shows too. Their first opening then neither builds them nor draws glyphs in
    /// the frame of the tap. For a node that lasts, while the game loads.
    static Routine PrepareAhead(float delay);

    void onOpen() override { Open(); }
    virtual void Open() = 0;
    /// While the book is hidden, brings what it shows as it opens up to date: the page that it opens at, filled, and
    /// the gauges of finds. Its opening then changes only what has changed since.
    virtual void RefreshAhead() = 0;
    void OnClose() override;
    virtual void SelectTab(const std::string& tab);
    void CheckNewRewardTab(const std::string& tab);

    Ref<MoneyPanel> Money;

protected:
    /// The parts of the hidden book that show as it opens, each with what lies under it that is active: the window,
    /// and a page that its tab will show.
    virtual std::vector<Node*> ShownOnOpening() const;
    /// The tab whose toggle is on, empty if none is.
    std::string ChosenTab() const;
    /// A hidden label in the style of a chain's title, which the cells of the page copy.
    virtual Label* TitleTemplate() const = 0;
    /// The window's title over a tab.
    static std::string TitleFor(const std::string& tab);
    void RefreshProgress();
    /// The same for a hidden book, ahead of its opening.
    void RefreshProgressAhead();
    void ShowRewardMark(const std::string& tab, bool show);
    virtual void OnToggleSelectTab();

private:
    /// Each child is named after its category, and holds a gauge and a node "new".
    Ref<ToggleGroup> TabList;
    Ref<Label> TitleText, GaugeText;
    Ref<nvGauge> GaugeBar;
};
