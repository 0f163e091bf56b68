#pragma once

// One run of a collect event, as its pass, start and end screens see it: the cells it keeps in the player's store,
// its tables and the few things in which the two events differ.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "framework/foundation/cells/nvItem.h"

class CCollectEventLvList;
class nvEncrypt;
class nvEncryptBitCheck;

/// The rewards of one level: a free one, and up to two of the pass.
struct CollectStep {
    nvItemPtr Free;
    std::vector<nvItemPtr> Cash;
};

class CollectEventRun {
public:
    static CollectEventRun& First();
    static CollectEventRun& Second();

    virtual ~CollectEventRun() = default;

    virtual nvEncrypt& Id() const = 0;
    /// The event that a pass screen shows for a stored id too short to be one.
    virtual std::string DefaultId() const = 0;
    virtual nvEncrypt& State() const = 0;
    /// The collected count, and the count that the pass screen last showed.
    virtual nvEncrypt& Num() const = 0;
    virtual nvEncrypt& PrevNum() const = 0;
    virtual nvEncrypt& EndDate() const = 0;
    /// Bit n for level n (from 1) taken; the last, bit i for completion reward i.
    virtual nvEncryptBitCheck& Free() const = 0;
    virtual nvEncryptBitCheck& Cash1() const = 0;
    virtual nvEncryptBitCheck& Cash2() const = 0;
    virtual nvEncryptBitCheck& Completion() const = 0;

    /// False when the stored id has no row.
    virtual bool HasRow() const = 0;
    /// The row's position in its table, from 1; 0 without a row.
    virtual int Number() const = 0;
    virtual CCollectEventLvList& Levels() const = 0;
    /// One a level, from level 1. Fetching them also fits the second event's levels to its pass.
    virtual std::vector<CollectStep> Steps() const = 0;
    virtual std::vector<nvItemPtr> CompletionItems() const = 0;
    virtual std::string Product() const = 0;
    virtual bool IsPassBought() const = 0;

    virtual std::string TitleKey() const = 0;
    virtual std::string EndScreen() const = 0;
    /// The chain of the item book that holds the events' badges.
    virtual std::string BadgeChain() const = 0;
    virtual Event<>& NumChanged() const = 0;
    virtual void LevelUpLog(int level, int diamonds) const = 0;
    virtual void CompleteLog() const = 0;
    /// The board's step of the event's lifecycle, if the board is there.
    virtual void RunLifecycleStep() const = 0;

    /// The end has passed.
    bool IsOver() const;
    /// The collected count has reached the top level.
    bool IsMaxLevel() const;
    /// Records the pass as bought for this run, takes its purchase off the owed list and lengthens the run, all in one
    /// save. False, and nothing changed, when the run's pass is already bought.
    bool DeliverPass() const;
    /// Delivers a paid purchase of the pass that no screen has handed over yet; false when there is none.
    bool DeliverOwedPass() const;
    /// Every reward that the run's levels and pass allow has been taken.
    bool IsAllClaimed() const;

protected:
    /// How much later a bought pass ends the run.
    virtual int64_t PassExtension() const = 0;
};
