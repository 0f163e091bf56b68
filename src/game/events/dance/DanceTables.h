#pragma once

#include "game/tables/Table.h"

struct CDanceTimeMission {
    /// From 0.
    int Lv = 0;
    /// The count scaled for the town's floor (0 until it first is), and the count as written.
    nvEncrypt xMission, xMissionOrg;
};

/// A timed event in which merges drop dance items.
struct CDanceTime {
    /// The missions grow by `xWeight` of their written count for every `xPerFloor` floors.
    void RefreshMissionPerFloorWeight(int floor);

    nvEncrypt xLv, xHour, xPerFloor, xWeight;
    std::vector<CDanceTimeMission> xLvList;
    int nChangeFloor = -1;
};

class CDanceTimeManager : public Table<CDanceTime> {
public:
    CDanceTimeManager();
    CDanceTime* GetDanceEvent(std::string_view id) { return Find(id); }
};

struct CDanceTimeLv {
    nvEncrypt xNum;
    /// Percent.
    nvEncrypt xProb;
};

class CDanceTimeLvManager : public Table<CDanceTimeLv, int> {
public:
    CDanceTimeLvManager();
    /// Rolls the dance items that a merge to this level yields.
    int GetDanceNum(int level) const;
};

struct CDanceParty {
    std::string Music, DanceRig;
    int DanceTime = 0, SkipTime = 0;
    /// The weighted table of its rewards, and the level of the draw.
    nvEncrypt xLinkRate, xLinkRateLv;
    nvEncrypt xStepDiamond, xMaxNum;
};

class CDancePartyManager : public Table<CDanceParty> {
public:
    CDancePartyManager();
    CDanceParty* GetDanceTime(std::string_view id) { return Find(id); }
};
