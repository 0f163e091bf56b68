#pragma once

#include "game/tables/Table.h"

struct TablePlayer;

enum class RewardType { None, Gold, Energy, Diamond, Star, MakeHP };

/// What merging or using a piece pays.
struct CBookItemReward {
    void SetReward(std::string_view id);
    /// Draws `xPoint` and `Reward` anew from `xRewards`, if there are any.
    CBookItemReward* SetLottery();
    bool IsGetPoint() const { return xPoint.AsInt() >= 1 && Reward != RewardType::MakeHP; }

    /// The scenes that play on a merge and on a tap; empty for none.
    std::string ActionMerge, ActionTabTab;
    nvEncrypt xPoint;
    RewardType Reward = RewardType::None;
    bool IsMaxLv = false;
    std::string StageLog;
    /// Counts for daily challenges.
    bool IsQDaily = false;
    std::vector<nvItemPtr> xRewards;
};

class CBookItemRewardManager : public Table<CBookItemReward> {
public:
    CBookItemRewardManager();
    /// Every look-up draws anew.
    CBookItemReward* GetBookItemReward(std::string_view pieceId);
};

struct CChestItem {
    /// The weighted table that fills the chest, and the level of its draws.
    std::string GetLinkRate() const;
    int GetLinkRateLv(int level) const;
    /// It never reaches the board, but turns into one draw as it is received.
    bool IsInstantDraw() const { return xNum.AsInt() == -1; }

    std::string RateName;
    nvEncrypt xType, xPoint, xNum, xNumBonus;
    /// Minutes, and the diamonds that skip them.
    nvEncrypt xLockTimer, xDiamond;
    std::vector<nvItemPtr> xItems;
    nvEncrypt xLinkRate, xLinkRateLv;
};

class CChestItemManager : public Table<CChestItem> {
public:
    explicit CChestItemManager(const TablePlayer& player);

    CChestItem* GetChestItem(std::string_view pieceId) { return pieceId.empty() ? nullptr : Find(pieceId); }
    /// The piece that an instant-draw chest turns into, and how many; any other id as it is, and 1.
    std::string ResolveInstantDraw(std::string pieceId, int& count);
    std::string ResolveInstantDraw(std::string pieceId);
    /// One of the small boosters that stand in for a draw that gives nothing.
    static std::string FallbackBooster();

private:
    const TablePlayer& m_player;
};

/// What opening a locked area pays.
struct CUnSealReward {
    bool HasReward(int level) const { return !xReward.empty(); }
    const std::vector<nvItemPtr>& GetReward(int level) const { return xReward; }

    std::string ID;
    std::vector<nvItemPtr> xReward;
};

class CUnSealRewardManager : public Table<CUnSealReward> {
public:
    CUnSealRewardManager();
    CUnSealReward* GetUnSealReward(std::string_view id) { return Find(id); }
    bool HasReward(std::string_view id) const { return !GetReward(id).empty(); }
    std::vector<nvItemPtr> GetReward(std::string_view id) const { return Get(id).xReward; }
};
