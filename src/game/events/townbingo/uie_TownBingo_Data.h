#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/cells/nvItem.h"

class Json;

/// One stage row of the town bingo, or its bonus row.
struct CBingoStage {
    std::string Id;
    /// 1 upward; 0 for the bonus stage.
    int No = 0;
    /// The side of the board.
    int Size = 0;
    /// How many distinct numbers the board carries.
    int Kind = 0;
    /// Lines that clear the stage: one for each line reward.
    int Lines = 0;
    /// Bonus boards a round offers; only the bonus row's counts.
    int Repeat = 0;
    std::vector<nvItemPtr> LineRewards;
    std::vector<nvItemPtr> Reward;
    bool IsValid = false;

    bool IsBonus() const { return No == 0; }
    int CellCount() const { return Size * Size; }
    int LineCount() const { return 2 * Size + 2; }
};

/// A shape that pays when all its cells are marked.
struct CBingoPattern {
    std::string Id;
    int Size = 0;
    /// Bit row x size + column for each cell of the shape.
    int MaskBits = 0;
    std::vector<int> Stages;
    std::vector<nvItemPtr> Reward;

    /// The id without its trailing digits: variants of one shape share their art.
    std::string Look() const;
    bool IsFor(const CBingoStage* stage) const;
};

/// The row "default": the round's final payout and the table drawn for extra lines.
struct CBingoRule {
    std::string FinishBox;
    std::vector<nvItemPtr> FinishReward;
    std::string ExtraRate;
};

/// The town bingo's three tables, read once, checked, and kept for the life of the process. Every fault is logged
/// and leaves the data not valid, and the event does not start then.
class uie_TownBingo_Data {
public:
    static constexpr const char* STAGE_TABLE = "uie_bingo_Stage";
    static constexpr const char* PATTERN_TABLE = "uie_bingo_Pattern";
    static constexpr const char* RULE_TABLE = "uie_bingo_Rule";
    static constexpr const char* BONUS_ROW = "bonus";
    static constexpr const char* RULE_ROW = "default";
    /// Every cell of a board or a mask is a bit of a 32-bit set.
    static constexpr int MAX_CELLS = 31;

    static std::shared_ptr<const uie_TownBingo_Data> Get();
    static std::shared_ptr<const uie_TownBingo_Data> Load();
    static void ClearCache();
    static std::shared_ptr<uie_TownBingo_Data> Parse(const Json& stages, const Json& patterns, const Json& rule);

    bool IsValid() const;
    int StageCount() const { return static_cast<int>(Stages.size()); }
    /// Null outside 1 to `StageCount`.
    const CBingoStage* GetStage(int no) const;
    /// The bonus stage (or null) past the last stage.
    const CBingoStage* GetBoardStage(int no) const;
    std::vector<const CBingoPattern*> GetPatterns(const CBingoStage* stage) const;

    std::vector<CBingoStage> Stages;
    std::vector<CBingoPattern> Patterns;
    std::unique_ptr<CBingoStage> Bonus;
    std::unique_ptr<CBingoRule> Rule;
    int ErrorCount = 0;

private:
    void Error(const std::string& message);
    CBingoStage ParseStage(const Json& row, const std::string& id, int no);

    static inline std::shared_ptr<const uie_TownBingo_Data> s_cCache;
};
