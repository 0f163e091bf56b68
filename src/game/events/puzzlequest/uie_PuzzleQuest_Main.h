#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/events/common/nvUIEventMain.h"

/// The puzzle quest: each run plays one theme, up to six harbour pictures covered by pieces that are bought with the
/// event's currency. A cleared picture pays its reward and opens the next; the last one pays the theme's final reward.
/// The main keeps the rules and the run's keys; the window (uie_PuzzleQuest) shows them.
class uie_PuzzleQuest_Main : public nvUIEventMain {
public:
    static void Describe(Schema<uie_PuzzleQuest_Main>& schema) {}
    static constexpr const char* kEventName = "PuzzleQuest";
    static constexpr const char* kTheme = "Theme";
    static constexpr const char* kSlot = "Slot";
    static constexpr const char* kPieces = "Pieces";
    static constexpr const char* kLogTag = "@PQ";
    /// The window shows six pictures at most.
    static constexpr int kSlots = 6;
    /// The live main, or null.
    static inline Ref<uie_PuzzleQuest_Main> inst;

    void UIEvent_Init() override;
    void UIEvent_Reset(bool bRepeat) override;
    void UIEvent_Action(nvUIEventAction action, const std::any& obj) override {}

    /// Whether a new run began since the last call; the call clears it.
    bool IsReset();

    /// The current theme's number, repaired to 1 (and written back) when its row is missing.
    int ThemeNumber();
    const Json& ThemeRow();
    std::string ThemeName();
    /// The number of puzzles of the current theme, at most six.
    int PuzzleCount();
    int Slot() const { return GetIntDB(kSlot); }
    /// Puzzle n of the current theme (1-based), or null.
    const Json& PuzzleRow(int n);
    /// The prices of the current puzzle's pieces, in the order of their indexes.
    std::vector<int> PiecePrices();
    bool IsBought(int piece) const;
    bool IsAllClear();

    /// Pays for a piece of the current puzzle and records it; false when it is bought already, unknown, or refused
    /// (too few items, or the run is over: the framework then shows the way to more, or the finish).
    bool BuyPiece(int piece);
    /// Clears the current puzzle once all its pieces are recorded: the slot moves on and its reward is granted in the
    /// same frame, so a kill leaves either both or neither. `done` runs once the reward has been shown; with
    /// `deferDisplay` the reward waits for ReleaseReward. False when the puzzle is not complete.
    bool ClearPuzzle(std::function<void()> done, bool deferDisplay);
    void ReleaseReward();
    /// Pays the theme's final reward once; false when it is not due or already paid.
    bool GrantFinalReward(bool recovery);

    /// The picture of puzzle n of a theme, in colour or grey.
    SpritePtr PuzzleImage(const std::string& theme, int n, bool grey = false) const;

private:
    std::vector<nvItemPtr> Rewards(const Json& row);

    Json m_themes;
    Json m_puzzles;
    bool m_bReset = false;
    bool m_bFinalRewardGranting = false;
    std::weak_ptr<struct RewardQueueItem> m_deferred;
};
