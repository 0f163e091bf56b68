#include "game/events/dance/DanceTables.h"

#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"
#include "framework/foundation/random/nvRandom.h"
#include "framework/services/text/nvInteger.h"
#include "game/tables/TableRow.h"

void CDanceTime::RefreshMissionPerFloorWeight(int floor) {
    if (std::exchange(nChangeFloor, floor) == floor) return;
    const int steps = Numbers::ToInt(floor / xPerFloor.AsFloat());
    for (const CDanceTimeMission& mission : xLvList) {
        const float written = mission.xMissionOrg.AsFloat();
        mission.xMission.SetInt(Numbers::RoundToInt(steps * xWeight.AsFloat() * written + written));
    }
}

CDanceTimeManager::CDanceTimeManager() {
    for (const TableRow& row : TableRow::Take("dancetime")) {
        if (row.Float("perFloor") <= 0) {
            row.Reject("perFloor must be above 0");
            continue;
        }
        auto& missions =
            Set(row.Id, {row.Cell("lv"), row.Cell("hour"), row.Cell("perFloor"), row.Cell("weight")}).xLvList;
        for (const std::string& count : Strings::Split(row.Text("mission"), ','))
            missions.push_back({static_cast<int>(missions.size()), nvInt(0), nvInteger::Parse(count)});
    }
}

CDanceTimeLvManager::CDanceTimeLvManager() {
    for (const TableRow& row : TableRow::Take("dancetime_lv"))
        if (row.Int("num") >= 1) Set(nvInteger::Parse(row.Id), {row.Cell("num"), row.Cell("prob")});
}

int CDanceTimeLvManager::GetDanceNum(int level) const {
    const CDanceTimeLv* drop = Find(level);
    return drop && nvRandom::IsProbability(drop->xProb.AsFloat()) ? drop->xNum.AsInt() : 0;
}

CDancePartyManager::CDancePartyManager() {
    for (const TableRow& row : TableRow::Take("dance_party")) {
        Set(row.Id, {.Music = row.Text("music"),
                     .DanceRig = row.Text("danceRig"),
                     .DanceTime = row.Int("danceTime"),
                     .SkipTime = row.Int("skipTime"),
                     .xLinkRate = row.Cell("linkRate"),
                     .xLinkRateLv = row.Cell("linkRateLv"),
                     .xStepDiamond = row.Cell("stepDiamond"),
                     .xMaxNum = row.Cell("maxNum")});
    }
}
