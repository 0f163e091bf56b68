#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/events/roadrace/RoadRaceRules.h"

namespace {

class MapSave : public RoadRaceSave {
public:
    int GetInt(const std::string& key) const override {
        const auto found = ints.find(key);
        return found == ints.end() ? 0 : found->second;
    }
    void SetInt(const std::string& key, int value) override { ints[key] = value; }
    std::string GetString(const std::string& key) const override {
        const auto found = texts.find(key);
        return found == texts.end() ? std::string() : found->second;
    }
    void SetString(const std::string& key, const std::string& value) override { texts[key] = value; }

    std::map<std::string, int> ints;
    std::map<std::string, std::string> texts;
};

Json Parse(const char* text) {
    return Json::Parse(text);
}

/// Two roads: week 1 with boxes on 10, 25 and 50 and a road reward on 3, 8, 13...; week 2 shorter.
CRoadEventManager Tables() {
    return CRoadEventManager(
        Parse(R"({" road_a ": {"weekIndex": 1, "roadRewardList": [["rr_gold", 1], ["rr_gem", 1]],
                               "boxRewardList": [["box_1", 1], ["box_2", 1], ["box_3", 1]]},
                 "road_b": {"weekIndex": 2, "roadRewardList": [], "boxRewardList": [["box_1", 1], ["box_1", 1]]},
                 "road_c": {"weekIndex": 3, "roadRewardList": [["rr_once", 1]], "boxRewardList": [["box_3", 1]]}})"),
        Parse(R"({"rr_gold": {"rewardItem": [["gold", 20]], "reward_priority": 2, "reward_start_index": 3,
                              "reward_interval": 5},
                 "rr_gem": {"rewardItem": [["gem", 1]], "reward_priority": 1, "reward_start_index": 12,
                             "reward_interval": 10},
                 "rr_once": {"rewardItem": [["gem", 2]], "reward_priority": 1, "reward_start_index": 12,
                             "reward_interval": 0}})"),
        Parse(R"({"box_1": {"rewardItem": [["box_small", 1]], "rewardMoveCount": 10},
                 "box_2": {"rewardItem": [["box_mid", 1]], "rewardMoveCount": 15},
                 "box_3": {"rewardItem": [["box_big", 1]], "rewardMoveCount": 25}})"));
}

struct Ledger {
    std::map<std::string, int> paid;
    int logs = 0;
    std::vector<std::string> logCodes;
    RoadRacePayer Payer() {
        return {.Pay = [this](const nvItemPtr& item) { paid[item->xID.AsString()] += item->xNum.AsInt(); },
                .PayList =
                    [this](const Items& items) {
                        for (const nvItemPtr& item : items) paid[item->xID.AsString()] += item->xNum.AsInt();
                    },
                .Log =
                    [this](const std::string& code, const std::string& text) {
                        ++logs;
                        logCodes.push_back(code + " " + text);
                    }};
    }
};

TEST(RoadRaceTables, TheWeeksRoadAndWhatItsBlocksCarry) {
    const CRoadEventManager tables = Tables();
    ASSERT_EQ(tables.RoadCount(), 3);
    // The run counter picks the week; the key is trimmed.
    for (auto [theme, week] : {std::pair{0, 1}, {1, 1}, {2, 2}, {4, 1}, {5, 2}, {6, 3}})
        EXPECT_EQ(tables.GetCurEvent(theme)->xWeekIndex, week) << theme;
    const CRoadEvent& road = *tables.GetEvent("road_a");
    EXPECT_EQ(CRoadEventManager::GetTotalMoveToCount(road), 50);
    EXPECT_EQ(CRoadEventManager::BoxIndices(road), (std::vector<int>{10, 25, 50}));
    // Blocks below the start match when the distance is a whole number of intervals; the lower priority wins.
    const auto item = [&](int i) {
        const nvItemPtr found = CRoadEventManager::GetBlockTotalItem(road, i);
        return found ? found->xID.AsString() : std::string("-");
    };
    for (auto [index, id] : std::initializer_list<std::pair<int, const char*>>{
             {-2, "-"}, {2, "gem"}, {3, "gold"}, {8, "gold"}, {9, "-"}, {10, "box_small"}, {22, "gem"}, {28, "gold"}})
        EXPECT_EQ(item(index), id) << index;
    const CRoadEvent& once = *tables.GetEvent("road_c");
    EXPECT_TRUE(CRoadEventManager::GetBlockItem(once, 12));
    EXPECT_FALSE(CRoadEventManager::GetBlockItem(once, 2));
}

TEST(RoadRaceTables, EmptyTablesGiveNoRoadInsteadOfDividingByZero) {
    const CRoadEventManager empty{Json(), Json(), Json()};
    EXPECT_EQ(empty.GetCurEvent(7), nullptr);
    MapSave save;
    RoadRaceRules rules(nullptr, save, {});
    EXPECT_EQ(rules.SaveRouletteMove(5, 1), 0);
    EXPECT_FALSE(rules.RecoverAtOpening());
}

TEST(RoadRaceRules, TheStripCountsBoxesReachedAndFillsTowardTheNext) {
    const CRoadEventManager tables = Tables();
    MapSave save;
    const RoadRaceRules rules(tables.GetEvent("road_a"), save, {});
    for (auto [progress, boxes, percent] : {std::tuple{0, 0, 0.0f}, {20, 1, 55.6f}, {25, 2, 66.7f}, {50, 3, 100.0f}}) {
        EXPECT_EQ(rules.BoxesReached(progress), boxes) << progress;
        EXPECT_NEAR(rules.GaugePercent(progress), percent, 0.05f) << progress;
    }
}

TEST(RoadRaceRules, ASpinSavesTheCutMoveAndItsLandingReward) {
    const CRoadEventManager tables = Tables();
    MapSave save;
    RoadRaceRules rules(tables.GetEvent("road_a"), save, {});
    EXPECT_EQ(rules.SaveRouletteMove(28, 3), 28);
    EXPECT_EQ(save.ints["Progress"], 28);
    EXPECT_EQ(save.texts["BlockRwd"], "28|gold|60");
    // Past the end the move is cut to the end block, which holds a box: nothing is pending.
    EXPECT_EQ(rules.SaveRouletteMove(40, 1), 22);
    EXPECT_EQ(save.ints["Progress"], 50);
    EXPECT_EQ(save.texts["BlockRwd"], "");
    EXPECT_EQ(rules.SaveRouletteMove(5, 1), 0);
    EXPECT_EQ(save.ints["Progress"], 50);
}

TEST(RoadRaceRules, AnOpeningPaysMissedBoxesAndADamagedLandingRewardIsDropped) {
    const CRoadEventManager tables = Tables();
    {
        MapSave save;
        save.ints["Progress"] = 30;
        Ledger ledger;
        RoadRaceRules(tables.GetEvent("road_a"), save, ledger.Payer()).RecoverAtOpening();
        EXPECT_TRUE(ledger.paid.empty());
        EXPECT_EQ(save.ints["BoxPaidProg"], 31);
    }
    for (const char* saved : {"28|gold|0", "28|gold", "x|gold|5", "40|gold|5", "28||5"}) {
        MapSave save;
        save.ints["Progress"] = 30;
        save.ints["BoxPaidProg"] = 11;
        save.texts["BlockRwd"] = saved;
        Ledger ledger;
        RoadRaceRules(tables.GetEvent("road_a"), save, ledger.Payer()).RecoverAtOpening();
        EXPECT_EQ(ledger.paid, (std::map<std::string, int>{{"box_mid", 1}})) << saved;
        EXPECT_EQ(ledger.logs, 1) << saved;
        EXPECT_EQ(save.texts["BlockRwd"], "") << saved;
        EXPECT_EQ(save.ints["BoxPaidProg"], 31);
    }
}

/// A climb from 0 that passes two boxes and lands on a rewarded block, killed after each of its steps and opened
/// again: everything is paid, each once.
TEST(RoadRaceRules, AMoveKilledAtAnyStepPaysEverythingExactlyOnce) {
    const CRoadEventManager tables = Tables();
    const std::map<std::string, int> expected{{"box_small", 1}, {"box_mid", 1}, {"gold", 60}};
    for (int killAfter = 0; killAfter <= 4; ++killAfter) {
        MapSave save;
        Ledger ledger;
        {
            RoadRaceRules rules(tables.GetEvent("road_a"), save, ledger.Payer());
            rules.RecoverAtOpening();
            const std::vector<std::function<void()>> steps{[&] { rules.SaveRouletteMove(28, 3); },
                                                           [&] { rules.PayBox(10); }, [&] { rules.PayBox(25); },
                                                           [&] { rules.PayLanding(28); }};
            for (int i = 0; i < killAfter && i < static_cast<int>(steps.size()); ++i) steps[i]();
        }
        // Two openings after the kill: the second finds nothing left to pay.
        for (int opening = 0; opening < 2; ++opening)
            RoadRaceRules(tables.GetEvent("road_a"), save, ledger.Payer()).RecoverAtOpening();
        const std::map<std::string, int> want = killAfter == 0 ? std::map<std::string, int>() : expected;
        EXPECT_EQ(ledger.paid, want) << killAfter;
    }
}

/// The last box: an ending killed before its ceremony opened plays again and pays once; one killed after pays
/// nothing more.
TEST(RoadRaceRules, AnEndingKilledAnywherePaysTheFinalBoxOnce) {
    const CRoadEventManager tables = Tables();
    for (bool killedAfterCeremony : {false, true}) {
        MapSave save;
        save.ints["Progress"] = 45;
        save.ints["BoxPaidProg"] = 26;
        Ledger ledger;
        {
            RoadRaceRules rules(tables.GetEvent("road_a"), save, ledger.Payer());
            rules.SaveRouletteMove(12, 1);
            rules.ResetEndingComplete();
            if (killedAfterCeremony) rules.PayFinalBox();
        }
        for (int opening = 0; opening < 2; ++opening) {
            RoadRaceRules rules(tables.GetEvent("road_a"), save, ledger.Payer());
            if (rules.RecoverAtOpening()) rules.PayFinalBox();
        }
        EXPECT_EQ(ledger.paid, (std::map<std::string, int>{{"box_big", 1}})) << killedAfterCeremony;
        // The end block's box is never counted among the boxes an opening recovers.
        EXPECT_EQ(save.ints["BoxPaidProg"], 50);
    }
}

/// The end of the road is logged under the server's code for it; a repeating road starts over from block 0 with
/// nothing pending, while a road that does not repeat keeps its state for the settlement.
TEST(RoadRaceRules, TheEndOfTheRoadIsLoggedAndARepeatStartsItOver) {
    const CRoadEventManager tables = Tables();
    for (bool repeat : {false, true}) {
        MapSave save;
        save.ints["Progress"] = 50;
        save.ints["BoxPaidProg"] = 26;
        save.ints["EndingComplete"] = 1;
        save.texts["BlockRwd"] = "48|gold|20";
        Ledger ledger;
        RoadRaceRules rules(tables.GetEvent("road_a"), save, ledger.Payer());
        rules.EndRoad(repeat);
        EXPECT_EQ(ledger.logCodes, (std::vector<std::string>{"산책이벤트 All Clear Event ID : road_a"})) << repeat;
        EXPECT_TRUE(ledger.paid.empty()) << repeat;
        EXPECT_EQ(rules.GetRoadProgress(), repeat ? 0 : 50);
        EXPECT_EQ(rules.IsEndingComplete(), !repeat);
        EXPECT_EQ(save.texts["BlockRwd"], repeat ? "" : "48|gold|20");
        EXPECT_EQ(rules.BoxPaid_Get(), repeat ? 0 : 25);
    }
}

}  // namespace
