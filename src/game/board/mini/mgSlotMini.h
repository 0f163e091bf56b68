#pragma once

#include "game/board/mgSlot/mgSlot.h"

class uiMergeMini;

/// A cell of the event's small board (`uiMergeMini`). It plays by the main board's rules, apart from the steps below;
/// features that the small board lacks (storage, events, tokens, sorting) are switched off by the board itself.
class mgSlotMini : public mgSlot {
public:
    /// Tints the cell with the board's colour for its number: even numbers the first, odd numbers the second.
    void SetSlotColor(Color color);
    void SetBackColor(int no) override {}
    /// Also false for a piece that the mission wants, on a board that keeps those apart.
    bool IsMerge() const override;
    /// The setting "{chain}{level}Lv", else the booster's own level.
    int getBoostCheckLevel(const std::string& boosterId) const override;
    /// The piece that the mission wants.
    bool IsQuestItem() const;
    /// Pays one charge, and energy if it takes any, for a piece drawn from the producer's own level.
    bool MakeItem() override;
    /// Empties the cell now and flies its piece to a point, where it vanishes and `onComplete` runs.
    void ClearQuest(Vec2 target, Action onComplete);

private:
    uiMergeMini& Mini() const;
    bool KeepsApart(const mgSlot* target) const;

    /// A first tap on a piece that the mission wants says that a second hands it in.
    bool Tap() override;
    void ShowLucky() override;
    void EarnEventItems(const std::string&) override {}
    void Vibrate(const std::string&) override {}
    void DropOnEqual(mgSlot* target) override;
    bool IsInReachOf(const mgSlot* booster) const override;
    void ReportMerge(bool, int) override {}
    BonusDrop ChooseBonusDrop(int level, bool first) override;
    void ShowLevelStep(int level, int maxLevel, bool bMergeSound) override;
    bool OpenChest() override;
    void FeedCauldron(mgSlot* cauldron, bool full) override;
    void PlaceCauldronPop(const std::string& id) override;
};
