#pragma once

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "framework/foundation/time/nvType.h"
#include "game/tables/Table.h"

/// A level-up event, which is played on a board of its own.
struct CBoardEvent {
    /// The starting cells, as entries of a board save.
    Json GetBoardData() const;

    std::string EventID;
    std::vector<nvItemPtr> RewardItems;
    /// One a cell. A rate above 0 seals the piece until that level, and one below 0 fixes it.
    std::vector<nvItemPtr> MapItems;
    Color LvColor;
    nvEncrypt __nLvExp;
};

class CBoardEventList : public Table<CBoardEvent> {
public:
    CBoardEventList();
    CBoardEvent* GetEvent(std::string_view event) { return Find(event); }
};

/// An event that spending energy starts.
struct CEnergyEvent {
    nvEncrypt xID, xLv;
    /// The energy before the first start after a reset, and before each later one.
    nvEncrypt xEnergy, xNextEnergy;
    /// Minutes that it lasts.
    nvEncrypt xMin;
    nvEncrypt xReset;
    nvDateType ResetType = nvDateType::None;
};

class CEnergyEventManager : public Table<CEnergyEvent> {
public:
    CEnergyEventManager();
    /// Null also when the player's level is too low.
    CEnergyEvent* GetEvent(std::string_view event, int level);
};

/// A bonus on orders that spending energy starts while a timed event runs.
struct CUIEventBonus {
    /// Bonuses a day for a player whose purchases add up to `purchaseTotal`.
    int GetDaily(int purchaseTotal) const;

    nvEncrypt xID;
    std::string Event;
    nvEncrypt xLv, xEnergy, xNextEnergy, xDaily, xIapAmount, xIapDaily, xMin;
    /// The weighted table of its prizes.
    std::string Rate;
};

class CUIEventBonusManager : public Table<CUIEventBonus> {
public:
    CUIEventBonusManager();
    CUIEventBonus* GetBonus(std::string_view id) { return Find(id); }
};
