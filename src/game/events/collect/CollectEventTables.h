#pragma once

// The two collect events of the order row. The first plays each of its rows once; the second follows the calendar.

#include "engine/core/Math.h"
#include "game/tables/Table.h"

struct TablePlayer;

/// A level, described by the step that leaves it. The last level repeats the step that led to it.
struct CCollectEventLv {
    int m_nLv = 0;
    /// The items that the step takes, and the collected total at which it ends.
    nvEncrypt xNum, xLvNum;
    /// The diamonds that buy the step.
    nvEncrypt xLv1Up;
};

/// Levels under "lv0", "lv1" and so on.
class CCollectEventLvList : public Table<CCollectEventLv> {
public:
    explicit CCollectEventLvList(std::string_view table = "collect_event_lv");

    int GetTotalNum() const { return m_nTotanNum; }
    int GetMaxLevel() const { return Count() - 1; }
    CCollectEventLv* GetMaxEvent() { return &std::prev(end())->second; }
    /// Never null: the level is brought into range.
    CCollectEventLv* GetEventLv(int level);
    /// The level that a collected count has reached.
    CCollectEventLv* GetNumToLv(int collected);

protected:
    struct Step {
        int Items, Diamonds;
    };
    /// Takes one step for each level above 0.
    void SetSteps(const std::vector<Step>& steps);

private:
    int m_nTotanNum = 0;
};

/// What a merge to some piece level drops, by the chain's tier.
struct CCollectEventItemLv {
    /// Percent.
    nvEncrypt xWRate;
    nvEncrypt x1st, x2nd, x3rd;
};

class CCollectEventItemLvList : public Table<CCollectEventItemLv, int> {
public:
    explicit CCollectEventItemLvList(std::string_view table = "collect_event_itemlv");

    int GetItemLv(std::string_view tier, int level) const;
    /// 0 where nothing drops.
    float GetItemWRate(std::string_view tier, int level) const;
};

struct CCollectEvent {
    /// The row's position, from 1.
    int No = 0;
    nvEncrypt xEventID, xLv, xDay;
    /// The lowest piece level that drops items, and a factor on the chance in percent.
    nvEncrypt xWhereLv, xWhereRate;
    nvEncrypt xLv1Up;
    /// The first event reads these two when `GetEvent` first gives the row.
    std::vector<nvItemPtr> xItems;
    nvEncrypt xInApp;
    int m_nMaxCollectNum = 0;
};

class CCollectEventList : public Table<CCollectEvent> {
public:
    CCollectEventList(const CCollectEventLvList& levels, const TablePlayer& player);

    /// Rewards come from "collect_event", or without `newTable` from "collect_event9"; null if that lacks the row.
    CCollectEvent* GetEvent(std::string_view event, bool newTable);
    /// The first event that is open at this level and was never started.
    CCollectEvent* CheckNewEvent(int level);

private:
    const TablePlayer& m_player;
};

struct CCollectEventPass {
    nvItemPtr m__itemFree;
    std::vector<nvItemPtr> m__itemCash;
};

class CCollectEventPassList : public Table<std::vector<CCollectEventPass>> {
public:
    /// The rows "<event>-<step>" of the event, in table order; empty when there are none.
    const std::vector<CCollectEventPass>& GetPassList(std::string_view event, bool newTable);
};

// ---- The second event

using CCollectEvent2Lv = CCollectEventLv;
using CCollectEvent2ItemLv = CCollectEventItemLv;

struct CCollectEvent2Pass {
    nvEncrypt xNum, xLv1Up;
    nvItemPtr xItemFree;
    std::vector<nvItemPtr> xItemCash;
};

class CCollectEvent2LvList : public CCollectEventLvList {
public:
    CCollectEvent2LvList() : CCollectEventLvList("collect_event2_lv") {}
    /// Takes the counts and prices of a pass. One with fewer steps than there are levels changes nothing.
    void Update(const std::vector<CCollectEvent2Pass>& pass);
};

class CCollectEvent2ItemLvList : public CCollectEventItemLvList {
public:
    CCollectEvent2ItemLvList() : CCollectEventItemLvList("collect_event2_itemlv") {}
};

struct CCollectEvent2 : CCollectEvent {
    /// The two weekdays on which it may start; 0 is Sunday.
    nvEncrypt xWeek, xWeek2;
    /// Both empty when it may start on any date.
    std::string StartDate, EndDate;
    int EventDay = 0;
    Color TitleColorStart = Color::Clear(), TitleColorEnd = Color::Clear();
    Color BackColorStart = Color::Clear(), BackColorEnd = Color::Clear();
    Color FreeColor, CashColor, OddColor, EvenColor;
    nvEncrypt xRewardPass;
    /// The variant that counts energy instead of merges.
    bool IsEnergy = false;
};

class CCollectEvent2List : public Table<CCollectEvent2> {
public:
    explicit CCollectEvent2List(const CCollectEvent2LvList& levels);

    CCollectEvent2* GetEvent(std::string_view event) { return event.empty() ? nullptr : Find(event); }
    /// The first event that may start today at this level.
    CCollectEvent2* CheckNewEvent(int level);
};

class CCollectEvent2PassList : public Table<std::vector<CCollectEvent2Pass>> {
public:
    explicit CCollectEvent2PassList(CCollectEvent2LvList& levels);
    /// The steps of an event's `xRewardPass`, which the level table then follows; empty when there are none.
    const std::vector<CCollectEvent2Pass>& GetPassList(std::string_view pass);

private:
    CCollectEvent2LvList& m_cCollectEvent2LvList;
};
