#pragma once

#include <string>
#include <vector>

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

    void onOpen() override { Open(); }
    virtual void Open() = 0;
    void OnClose() override;
    virtual void SelectTab(const std::string& tab);
    void CheckNewRewardTab(const std::string& tab);

    Ref<MoneyPanel> Money;

protected:
    void RefreshProgress();
    void ShowRewardMark(const std::string& tab, bool show);
    virtual void OnToggleSelectTab();

private:
    /// Each child is named after its category, and holds a gauge and a node "new".
    Ref<ToggleGroup> TabList;
    Ref<Label> TitleText, GaugeText;
    Ref<nvGauge> GaugeBar;
};
