#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/events/roadrace/CRoadEventManager.h"

/// The keys of the road race's save dictionary.
namespace RoadKey {
inline constexpr const char* Progress = "Progress";
inline constexpr const char* BLOCK_REWARD_KEY = "BlockRwd";
inline constexpr const char* BoxPaidProg = "BoxPaidProg";
inline constexpr const char* EndingComplete = "EndingComplete";
inline constexpr const char* Theme = "Theme";
}  // namespace RoadKey

using Items = std::vector<nvItemPtr>;

/// Where the road's state is kept: the event's save dictionary, or a plain map in a test.
class RoadRaceSave {
public:
    virtual ~RoadRaceSave() = default;
    virtual int GetInt(const std::string& key) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual std::string GetString(const std::string& key) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    /// Makes what was written survive a kill.
    virtual void Persist() {}
};

/// What the rules ask of the world around them: the reward queue's ceremonies (which grant on opening) and the log.
struct RoadRacePayer {
    std::function<void(const nvItemPtr& item)> Pay;
    std::function<void(const Items& items)> PayList;
    std::function<void(const std::string& code, const std::string& text)> Log;
};

/// The rules of one road: what a spin saves, what each block and box pays, what an opening recovers and how the road
/// ends. Everything a move pays is written here before it is shown, so a kill at any point loses nothing and pays
/// nothing twice.
class RoadRaceRules {
public:
    static constexpr const char* kLogCode = "RoadEvent";
    /// The server's code for the log of a finished road.
    static constexpr const char* kAllClearLogCode = "산책이벤트";

    RoadRaceRules(const CRoadEvent* road, RoadRaceSave& save, RoadRacePayer payer);

    const CRoadEvent* Road() const { return m_road; }
    int TotalMoveToCount() const { return m_total; }
    const std::vector<int>& BoxIndices() const { return m_boxes; }

    int GetRoadProgress() const { return std::max(0, m_save.GetInt(RoadKey::Progress)); }
    void SetRoadProgress(int n) { m_save.SetInt(RoadKey::Progress, n); }
    void AddRoadProgress(int n) { SetRoadProgress(std::max(0, GetRoadProgress() + n)); }

    nvItemPtr GetBoxItem(int index) const;
    nvItemPtr GetBlockItem(int index) const;
    nvItemPtr GetBlockTotalItem(int index) const;
    bool GetRewardBoxExist(int index) const;
    /// The first box index from start to end inclusive, or -1.
    int ExistRewardBoxRange(int start, int end) const;
    /// The smallest d from 1 to max for which pos + d holds a box, else max.
    int GetDistanceToNextReward(int pos, int max) const;
    /// The block index of box n; past the list, the end.
    int GetBoxProgressByIndex(int n) const;
    /// How many boxes stand at or below the progress.
    int BoxesReached(int progress) const;
    /// The strip's gauge, 0 to 100: each box an equal share, filled in proportion on the way to the next.
    float GaugePercent(int progress) const;

    /// Saves a spin's move of n blocks (cut at the end) and its landing reward. Returns the saved move, 0 when
    /// nothing moves.
    int SaveRouletteMove(int moveCount, int multipleRatio);
    void BlockReward_Set(int landingIndex, int multipleRatio);
    void BlockReward_Clear() { m_save.SetString(RoadKey::BLOCK_REWARD_KEY, ""); }
    /// Empties the pending landing reward when it is the one of this block; returns whether it was.
    bool BlockReward_Clear(int blockIndex);
    /// Pays the landing reward of a block the walker landed on, exactly once.
    void PayLanding(int blockIndex);
    void BlockReward_Recover(int curPlayerProgress);

    int BoxPaid_Get() const { return m_save.GetInt(RoadKey::BoxPaidProg) - 1; }
    void BoxPaid_Set(int index) { m_save.SetInt(RoadKey::BoxPaidProg, index + 1); }
    /// Pays a box the walker reached (not the last, which the ending pays), exactly once.
    void PayBox(int index);
    void BoxPaid_Recover(int curPlayerProgress);

    bool IsEndingComplete() const { return m_save.GetInt(RoadKey::EndingComplete) == 1; }
    void SetEndingComplete(int value) { m_save.SetInt(RoadKey::EndingComplete, value); }
    void ResetEndingComplete() { SetEndingComplete(0); }
    /// Opens the final box's ceremony once: the flag is set before it opens.
    void PayFinalBox();

    /// What an opening does first: pays what an interruption left unpaid. Returns true when the ending must be
    /// resumed.
    bool RecoverAtOpening();

    /// The repeat's reset of the road's state.
    void ResetCurEventData();
    /// The end of the road: its log, and for a repeating event the road's state back at its start.
    void EndRoad(bool repeat);

private:
    const CRoadEvent* m_road;
    RoadRaceSave& m_save;
    RoadRacePayer m_payer;
    int m_total = 0;
    std::vector<int> m_boxes;
};
