#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/events/common/nvUIEventMain.h"
#include "game/events/townbingo/uie_TownBingo_Board.h"
#include "game/events/townbingo/uie_TownBingo_Data.h"

enum class EBingoRewardFrom { Line = 0, Extra = 1, Pattern = 2, Stage = 3, FinishBox = 4 };

/// The groups of a payout, each with its own clock: line and shape rewards first, then the stage's, then the extra
/// lines'.
enum class ERewardGroup { Board = 0, Stage = 1, Extra = 2 };

/// Where a part of a mark's rewards came from.
struct CBingoRewardSrc {
    EBingoRewardFrom From = EBingoRewardFrom::Line;
    /// The line's ordinal for a line reward, the line for an extra line, the stage for a stage reward.
    int No = 0;
    const CBingoPattern* Pattern = nullptr;
    std::vector<nvItemPtr> Items;
};

struct CBingoExtraLine {
    int Line = 0;
    nvItemPtr Item;
    bool Jackpot = false;
};

/// One row of the extra-line odds as the player sees them.
struct CBingoExtraOdds {
    std::string Item;
    int Num = 0;
    int Weight = 0;
    double Percent = 0;
    bool Jackpot = false;
};

/// What one mark did.
struct CBingoMarkResult {
    int Cell = -1;
    int Num = 0;
    /// Unmarked cells that carried the number before the mark.
    int Candidates = 0;
    std::vector<int> Lines;
    std::vector<const CBingoPattern*> Patterns;
    bool StageClear = false;
    bool Finish = false;
    std::vector<nvItemPtr> Rewards;
    std::vector<nvItemPtr> BoxRewards;
    std::vector<CBingoExtraLine> ExtraLines;
    std::vector<CBingoRewardSrc> Sources;
};

/// How a payout lays its items out: where each starts and when, and what runs as it starts. The finish box, when
/// there is one and positions are given, takes one more slot after the items.
struct CBingoPayoutPlan {
    std::vector<nvItemPtr> pay;
    std::vector<Vec2> positions;
    std::vector<float> delays;
    std::vector<std::function<void()>> cues;
};

/// The town bingo: balls, the event's currency, mark numbers on a small board; lines and shapes pay, a stage clears
/// at its target of lines, and the last stage finishes the round with a boxed payout, after which bonus boards and
/// repeats follow. Everything a mark earns is written to the save at once and held there until a payout hands it to
/// the reward ceremony, so a quit between the two loses nothing and pays nothing twice.
class uie_TownBingo_Main : public nvUIEventMain {
public:
    static void Describe(Schema<uie_TownBingo_Main>& schema) {}
    static constexpr const char* EVENT = "TownBingo";
    static constexpr int EXTRA_LINE_LEVEL = 1;
    static constexpr const char* EXTRA_JACKPOT = "jackpot";
    static constexpr const char* WHERE_ENERGY = "energy_0";
    static constexpr float REWARD_STEP = 0.06f;
    static constexpr float STAGE_REWARD_DELAY = 0.5f;
    static constexpr float EXTRA_AFTER_STAGE_DELAY = 1.6f;

    // The save keys.
    static constexpr const char* kStage = "Stage";
    static constexpr const char* kBonus = "Bonus";
    static constexpr const char* kBoard = "Board";
    static constexpr const char* kMark = "Mark";
    static constexpr const char* kLineDone = "LineDone";
    static constexpr const char* kPatternDone = "PatternDone";
    static constexpr const char* kStageClear = "StageClear";
    static constexpr const char* kFinished = "Finished";
    static constexpr const char* kPendingNum = "PendingNum";
    static constexpr const char* kStageBall = "StageBall";
    static constexpr const char* kBallUsed = "BallUsed";
    static constexpr const char* kBallPaidUsed = "BallPaidUsed";
    static constexpr const char* kPaidSeq = "PaidSeq";
    static constexpr const char* kUnpaid = "Unpaid";
    static constexpr const char* kUnpaidBox = "UnpaidBox";
    /// The framework marks a settled run under "Settled" before it asks the hook, so the end log keeps a mark of its
    /// own.
    static constexpr const char* kEndLogged = "EndLogged";
    static constexpr const char* kStart = "Start";
    static constexpr const char* kLastUse = "LastUse";
    static constexpr const char* kVer = "Ver";
    static constexpr const char* kRound = "@Round";
    static constexpr const char* kBestStage = "@BestStage";

    static inline Ref<uie_TownBingo_Main> inst;

    using PositionOf = std::function<Vec2(const CBingoRewardSrc&)>;
    using CueOf = std::function<std::function<void()>(const CBingoRewardSrc&)>;

    void UIEvent_Init() override;
    void UIEvent_Reset(bool bRepeat) override;
    void UIEvent_Action(nvUIEventAction action, const std::any& obj) override {}
    void UIEvent_Info() override;
    void UIEvent_Open() override;
    void UIEvent_Destroy() override;

    // ---- The state
    const uie_TownBingo_Data* Data() const { return m_cData.get(); }
    uie_TownBingo_Board* Board() const { return m_cBoard.get(); }
    const std::vector<const CBingoPattern*>& BoardPatterns() const { return m_listPattern; }
    int StageCount() const { return m_cData ? m_cData->StageCount() : 0; }
    int StageNo() const { return GetIntDB(kStage); }
    int BonusNo() const { return GetIntDB(kBonus); }
    bool IsBonusBoard() const { return m_cData && StageNo() > StageCount(); }
    const CBingoStage* CurrentStage() const { return m_cData ? m_cData->GetBoardStage(StageNo()) : nullptr; }
    int PendingNum() const { return GetIntDB(kPendingNum); }
    bool IsStageClear() const { return GetBoolDB(kStageClear); }
    bool IsFinished() const { return GetBoolDB(kFinished); }
    int Ball() const { return GetItem(); }
    int FreeBall() const;
    int Round() const { return GetIntDB(kRound); }
    int BonusRemain() const;
    int PassedStage() const;
    std::vector<nvItemPtr> LineRewards() const;
    bool IsActive() const;
    bool CanNextBoard() const;
    bool CanRepeat();
    bool CanRestart();
    bool IsExtraLineStage(const CBingoStage* stage) const;
    std::vector<CBingoExtraOdds> ExtraLineOdds() const;
    int ExtraLineCount() const;
    bool IsAllLinesDone() const;
    std::vector<const CBingoPattern*> RemainPatterns() const;
    std::vector<int> Candidates() const;
    float BallPerEnergy();
    float NextBallProgress();
    int EnergyToNextBall();

    // ---- Play
    /// Null when refused: nothing is spent, logged or raised then.
    std::unique_ptr<CBingoMarkResult> MarkCell(int cell);
    /// Marks the best cell for each drawn number until the stage clears or the balls run out.
    std::vector<std::shared_ptr<CBingoMarkResult>> AutoUse();
    bool NextBoard();
    bool Restart();
    void LogShop(const std::string& action, const std::string& productId);
    std::string Summary();
    /// A line in the engine's log, for a developer tracing the bingo.
    void DebugLog(const std::string& message) const { DebugLogStatic(message); }
    static void DebugLogStatic(const std::string& message);

    // ---- Held rewards
    static std::vector<nvItemPtr> UnpaidRewards(const nvEncryptDictionary& data);
    static std::vector<nvItemPtr> UnpaidBoxRewards(const nvEncryptDictionary& data);
    static std::string HeldText(const std::vector<nvItemPtr>& items);
    bool HasUnpaidRewards() const;
    void holdRewards(const std::vector<nvItemPtr>& plain, const std::vector<nvItemPtr>& box);
    /// Pays everything held in one ceremony: the items of the given sources leave from their places one group after
    /// another, older held items first from nowhere in particular.
    void PayHeldRewards(std::function<void()> done, const std::vector<CBingoRewardSrc>* sources = nullptr,
                        const PositionOf& positionOf = {}, const CueOf& cueOf = {}, float cueLead = 0);

    using ItemFilter = std::function<std::vector<nvItemPtr>(const std::vector<nvItemPtr>&)>;
    /// The layout of a payout of the held items (and a box of `boxShown`) for the sources of the marks just shown,
    /// with the items that the filter keeps.
    static CBingoPayoutPlan PlanPayout(const std::vector<nvItemPtr>& held, const std::vector<nvItemPtr>& boxShown,
                                       const std::vector<CBingoRewardSrc>* sources, const PositionOf& positionOf,
                                       const CueOf& cueOf, float cueLead, const ItemFilter& filter);

    // ---- On a save dictionary, for the hook as well
    static int PaidRemain(const nvEncryptDictionary& data);
    static int FreeRemain(const nvEncryptDictionary& data);
    static std::string ElapsedHour(const nvEncryptDictionary& data);
    static void Log(const nvEncryptDictionary& data, const std::string& code,
                    std::vector<std::pair<std::string, std::string>> fields);
    /// What the end of the event pays: everything still held, once.
    static std::vector<nvItemPtr> SettleHeld(nvEncryptDictionary& data);

    ::Event<const CBingoMarkResult&> OnMarked;
    ::Event<> OnRefresh;

    std::shared_ptr<const uie_TownBingo_Data> m_cData;
    std::unique_ptr<uie_TownBingo_Board> m_cBoard;
    std::vector<const CBingoPattern*> m_listPattern;

private:
    void LoadBoard();
    void NewBoard();
    void GiveBoardPatterns();
    bool SpendBall();
    std::unique_ptr<CBingoMarkResult> MarkOne(int cell, std::vector<nvItemPtr>& plain, std::vector<nvItemPtr>& box);
    void DrawExtraLine(CBingoMarkResult& result, int line, int nth);
    int TableFingerprint() const;
    void Log(const std::string& code, std::vector<std::pair<std::string, std::string>> fields) const;
};
