#pragma once

#include <string>
#include <vector>

#include "game/events/townbingo/uie_TownBingo_Main.h"
#include "game/shell/GamePopup.h"

class Image;
class ScrollView;

/// Everything the round can pay, for the player to look at: a row for each stage with its board, its line, shape and
/// clear prizes, the odds of the extra-line draw, the final reward and the bonus boards. It changes nothing.
class uie_TownBingo_RewardList : public GamePopup {
public:
    static void Describe(Schema<uie_TownBingo_RewardList>& schema);

    /// Fills the list; `focusExtra` scrolls the odds of the extra lines to the top.
    void Open(uie_TownBingo_Main* main, bool focusExtra);
    void OnClickClose();
    void OnClose() override { OnClickClose(); }

    /// "12%", "2.2%", "0.012%": at most four decimals and no trailing zeros; whole numbers from 10 on.
    static std::string FormatPercent(double percent);
    /// The rows shown, in order, for tests.
    int RowCount() const { return m_nRow; }

    /// The rows' parent; its first child is the row to copy.
    Ref<Node> RowGroup;
    Ref<ScrollView> Scroll;
    std::string ExtraIcon;

private:
    Node* setRow(const std::string& title, const std::string& desc, const std::string& icon,
                 const std::vector<nvItemPtr>& lines, const std::vector<nvItemPtr>& reward, bool done);
    void setSlots(Node* group, const std::vector<nvItemPtr>& items);
    void setPatterns(Node* group, const std::vector<const CBingoPattern*>& patterns);
    void setLabel(Node* row, const std::string& label, const std::string& group, const std::string& text);
    Node* setOddsRow(const std::vector<CBingoExtraOdds>& odds);
    void focusRow(Node* row);
    std::string itemName(const std::string& id) const;

    uie_TownBingo_Main* m_main = nullptr;
    int m_nRow = 0;
};
