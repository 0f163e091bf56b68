#include "TablesTest.h"
#include "engine/io/SystemClock.h"
#include "framework/foundation/codecs/nvBase64.h"
#include "game/events/collect/CollectEventTables.h"
#include "game/events/dance/DanceTables.h"
#include "game/events/mergeevent/CEventMergeManager.h"
#include "game/tables/events/BoardEventTables.h"
#include "game/tables/events/CParadeManager.h"
#include "game/tables/events/PassTables.h"
#include "game/tables/orders/OrderTables.h"
#include "game/tables/shops/BankTables.h"
#include "game/tables/shops/ProductTables.h"
#include "game/tables/system/CEncryptDataManager.h"
#include "game/tables/town/StoryTables.h"

namespace {

using testing::ElementsAre;

using EventTables = TablesTest;

TEST_F(EventTables, RowsThatWouldCrashAreLoggedAndLeftOut) {
    ExpectedErrors errors;
    Load(R"({"shop_inapp": [["id", "items"], ["diamond_none", []]],
             "quest_special": [["id", "mission", "missionReward"], ["cup", [["a"], ["b"]], [["gold"]]]],
             "copybank": [["id", "lvRate"], ["copy1", 0]],
             "dancetime": [["id", "perFloor"], ["disco", 0]],
             "emerge_schedule": [["id", "event", "event_date"], ["undated", "picnic", "2025-03-01"]],
             "story_dialogue": [["id", "code"], ["orphan", ""]],
             "collect_event2_lv": [["id", "num"], ["lv1", 10], ["lv2", 20]],
             "collect_event2_pass": [["id", "num"], ["brief-1", 5]]})");
    for (const char* row : {"diamond_none", "cup", "copy1", "disco", "undated", "orphan", "brief"})
        EXPECT_TRUE(errors.Mention(row)) << row;
    EXPECT_TRUE(tables->ShopItemManager->empty() && tables->QuestEventManager->empty() &&
                tables->CopyBankManager->empty() && tables->DanceTimeManager->empty() &&
                tables->EventMergeManager->empty() && tables->StoryDialogueManager->empty());
    EXPECT_TRUE(tables->CollectEvent2PassList->GetPassList("brief").empty());
    EXPECT_EQ(tables->CollectEvent2LvList->GetTotalNum(), 30);
}

TEST_F(EventTables, CollectLevelsDescribeTheStepThatLeavesThem) {
    Load(R"({"collect_event2_lv": [["id", "num", "lv1up"], ["lv1", 10, 5], ["lv2", 20, 8], ["lv3", 30, 12]],
             "collect_event2_pass": [["id", "num"], ["p-1", 5], ["p-2", 5], ["p-3", 5], ["p-4", 99]]})");
    CCollectEvent2LvList& levels = *tables->CollectEvent2LvList;
    for (const auto [collected, level] : {std::pair(0, 0), {9, 0}, {10, 1}, {59, 2}, {60, 3}, {1000, 3}})
        EXPECT_EQ(levels.GetNumToLv(collected)->m_nLv, level) << collected;
    const CCollectEventLv* first = levels.GetEventLv(1);
    EXPECT_THAT((std::array{first->xNum.AsInt(), first->xLvNum.AsInt(), first->xLv1Up.AsInt()}),
                ElementsAre(20, 30, 8));
    EXPECT_EQ(levels.GetEventLv(7)->xLvNum.AsInt(), 30);
    EXPECT_EQ(levels.GetEventLv(-2)->m_nLv, 0);

    tables->CollectEvent2PassList->GetPassList("p");
    EXPECT_EQ(levels.GetTotalNum(), 15);
    EXPECT_EQ(first->xLvNum.AsInt(), 10);
    EXPECT_EQ(tables->CollectEventLvList->GetNumToLv(5)->m_nLv, 0);
}

TEST_F(EventTables, CollectEventsStartOnceOrByTheCalendar) {
    SystemClock::UseManual(DateTime(2025, 3, 14, 12).ToUniversalTime());  // A Friday.
    store->SetInt("CEvt_ev1_play", 147);
    Load(R"({"collect_event": [["id", "lv", "reward"], ["ev1", 1, [["gold", 3]]], ["ev10", 9, []]],
             "collect_event_pass": [["id"], ["ev1-1"], ["ev10-1"], ["other-1"]],
             "collect_event2": [["id", "week", "week2", "event_date"],
                                ["over", 5, 5, "2025-01-01~2025-03-13"], ["monday", 1, 1, ""], ["spring", 2, 5, "2025-3-1~2025/3/14"]]})");
    CCollectEventList& events = *tables->CollectEventList;
    EXPECT_EQ(events.CheckNewEvent(8), nullptr);
    EXPECT_EQ(events.CheckNewEvent(9)->No, 2);
    EXPECT_EQ(events.GetEvent("ev1", false), nullptr);
    EXPECT_EQ(Describe(events.GetEvent("ev1", true)->xItems), "gold x3");
    // "ev10-1" is a step of "ev10", not of "ev1".
    EXPECT_EQ(tables->CollectEventPassList->GetPassList("ev1", true).size(), 1u);
    EXPECT_EQ(tables->CollectEventPassList->GetPassList("ev10", true).size(), 1u);
    EXPECT_EQ(tables->CollectEvent2List->CheckNewEvent(1), tables->CollectEvent2List->GetEvent("spring"));
}

TEST_F(EventTables, AMergeEventIsBuiltForItsSchedule) {
    Load(R"({"emerge_schedule": [["id", "event", "event_date", "lv", "nrate"],
                                 ["s0", "ab", "2025-01-01~2030-01-01"], ["s1", "gone", "2025-03-01~2025-03-04"],
                                 ["s2", "picnic", "2025-03-05~2025-03-19", 5, "1,0,3"]],
             "emerge": [["id", "rewardMission"],
                        ["picnic", [["lost", 1, 0, "UIE"], ["gold", 5], ["card", 1, 0, "UIE"], ["star", 2], ["key", 1, 0, "uie+"]]]],
             "emerge_suprise": [["id", "rewardno"], ["default", "3,6"]]})");
    CEventMergeManager& events = *tables->EventMergeManager;
    EXPECT_EQ(events.CheckEvent("2025-03-04"), nullptr);
    EXPECT_EQ(events.CheckEvent("2025-03-20"), nullptr);
    const CEventMerge* picnic = events.CheckEvent("2025-03-05");
    ASSERT_EQ(picnic, events.CheckEvent("2025-03-19"));
    EXPECT_EQ(picnic->GetLv(), 10);
    EXPECT_EQ(picnic->EndTimer(), DateTime(2025, 3, 19, 23, 59, 59).EpochSeconds());
    EXPECT_EQ(Describe(picnic->xRewardMissions), "gold x5 star x2");
    EXPECT_EQ(Describe(picnic->xRewardMissionAlt), "card x1 -");
    EXPECT_EQ(Describe(picnic->xRewardMissionBonus), "- key x1");
    EXPECT_TRUE(events.IsSupriseGiftRewardNo("picnic", 6) && !events.IsSupriseGiftRewardNo("picnic", 4));

    std::array<int, 4> drops{};
    for (int i = 0; i < 400; ++i) ++drops.at(picnic->GetRandItemNum());
    EXPECT_EQ(drops[1] + drops[3], 400);
    EXPECT_NEAR(drops[3], 300, 40);
}

TEST_F(EventTables, AMergeEventWithAWeekdayRuleComesRoundEveryWeekAsARunOfItsOwn) {
    Load(R"({"emerge_schedule": [["id", "event", "event_week"], ["weekend", "picnic", [1, 0, 0, 0, 1, 1, 1, [4]]]],
             "emerge": [["id", "rewardMission"], ["picnic", [["gold", 5]]]]})");
    CEventMergeManager& events = *tables->EventMergeManager;
    EXPECT_EQ(events.CheckEvent("2025-03-10"), nullptr);  // A Monday.
    const CEventMerge* thursday = events.CheckEvent("2025-03-13");
    ASSERT_TRUE(thursday);
    EXPECT_EQ(thursday, events.CheckEvent("2025-03-16"));
    EXPECT_EQ(thursday->SID, "weekend@2025-03-13");
    EXPECT_EQ(thursday->EndDate, "2025-03-16");
    const CEventMerge* next = events.CheckEvent("2025-03-20");
    ASSERT_TRUE(next && next != thursday);
    EXPECT_EQ(events.GetEvent("weekend@2025-03-20"), next);
    EXPECT_EQ(events.GetEvent("weekend@2025-03-21"), nullptr);
}

TEST_F(EventTables, DanceMissionsGrowWithTheTownAndRoundToEven) {
    Load(R"({"dancetime": [["id", "perFloor", "weight", "mission"], ["disco", 3, 0.5, "10,5,3"]]})");
    CDanceTime* disco = tables->DanceTimeManager->GetDanceEvent("disco");
    for (const auto& [floor, counts] : {std::pair(7, std::array{20, 10, 6}), {2, {10, 5, 3}}, {3, {15, 8, 4}}}) {
        disco->RefreshMissionPerFloorWeight(floor);
        for (const CDanceTimeMission& mission : disco->xLvList)
            EXPECT_EQ(mission.xMission.AsInt(), counts.at(mission.Lv)) << floor;
    }
}

TEST_F(EventTables, BoardsPassesCheckInsAndParadesAreRead) {
    Load(R"({"levelup_event": [["id", "board"], ["fair", [["a_01"], ["b_01", 1, 2], ["c_01", 1, -1]]]],
             "level_pass": [["id", "reward"], [1, [["gold", 100]]]], "day_pass": [["id", "reward"], [1, 40]],
             "checkin": [["id", "event_date"], ["week1"], ["nweek1"], [" week2"], ["undated"], ["spring", "2025-3-1~2025-3-9"]],
             "parade_list": [["id", "inapp"], ["p1-1", ""], ["p2-1", "sold"], ["p1-2", ""]]})");
    EXPECT_EQ(tables->BoardEventList->GetEvent("fair")->GetBoardData(),
              Json::Parse(
                  R"([[0, "a_01", false, [false, 0], [false], [false]], [1, "b_01", true, [true, 2], [false], [false]],
                              [2, "c_01", true, [false, -1], [false], [false]]])"));
    EXPECT_EQ(tables->GetPassListManager("level_pass")->GetPassList(1)->RewardItem, "gold");
    EXPECT_EQ(tables->GetPassListManager("day_pass")->GetPassList(1)->Reward, 40);
    EXPECT_THAT(tables->CheckIn2Manager->Keys(), ElementsAre("0", "1", "undated", "spring"));
    EXPECT_EQ(tables->CheckIn2Manager->FindEvent("2025-03-09")->ID, "spring");

    CParadeManager& parades = *tables->ParadeManager;
    EXPECT_EQ(parades.GetParadeItemFromIAP("p1", "sold"), nullptr);
    EXPECT_THAT(parades.GetAllParadeItems().Keys(), ElementsAre("p1", "p2"));
    EXPECT_EQ(parades.GetParadeItems("p1").size(), 2u);
    EXPECT_EQ(parades.GetParadeItems("p2").size(), 1u);
}

TEST_F(EventTables, DialogueLinesFollowTheirCode) {
    Load(R"({"story": [["id", "eventType", "eventNo"], ["s1", "level", 5]],
             "story_dialogue": [["id", "code", "subChar", "subCharSelect", "bgAlpha"],
                                ["1", "AA", "", true, -30], ["2", "", [["guest_01"]], true], ["3", "AA"], ["4", "BB"]],
             "dialogue_guest": [["id"], ["f2-1"], ["f3-1"], ["f2-2"], ["f2"]]})");
    EXPECT_EQ(tables->StoryManager->GetStory("level5")->ID, "s1");
    const auto line = [&](int step) { return tables->StoryDialogueManager->GetStoryDialogue("AA", step); };
    EXPECT_FLOAT_EQ(line(0)->BackAlpha, 0.7f);
    EXPECT_TRUE(!line(0)->IsSubCharSelect && line(1)->IsSubCharSelect);
    EXPECT_TRUE(line(2) && !line(3));
    EXPECT_EQ(tables->DialogueGuestManager->GetDiaLoalogueList("f2").size(), 2u);
}

TEST_F(EventTables, ADataLogIsSentOnlyWhenItsRulesPass) {
    const std::string definition =
        R"({"key": "up", "param": {"@name": "991", "lv": "999"}, "valid": {"up.lv": ">=5", "lv": "!=7"}})";
    Load(R"({"encrypt_data": [["id", "data"], ["lvup", ")" + nvBase64::EncodeCrypt(definition) + R"("]]})");
    for (const auto [level, sent] : {std::pair(4, false), {5, true}, {7, false}})
        EXPECT_EQ(tables->EncryptDataManager->SendLog("lvup", {{"991", "a \"quote\""}, {"999", level}}), sent) << level;
    EXPECT_FALSE(tables->EncryptDataManager->SendLog("absent", {}));
}

TEST(DataLogRules, CompoundRulesAreNegated) {
    struct Case {
        const char* rule;
        int passes, fails;
    };
    for (const auto [rule, passes, fails] : {Case{">=10", 10, 9},
                                             {" 10 ", 12, 9},
                                             {"<=3", 3, 4},
                                             {"<3", 2, 3},
                                             {">3", 4, 3},
                                             {"!=0", 1, 0},
                                             {"5~7", 7, 8},
                                             {"=3||=4", 5, 3},
                                             {">=1&&<=9", 0, 5}}) {
        EXPECT_TRUE(CEncryptDataManager::CheckValid(passes, rule)) << rule;
        EXPECT_FALSE(CEncryptDataManager::CheckValid(fails, rule)) << rule;
    }
    for (const char* rule : {"5~x", "1~5~9", "=>1", "&&"})
        EXPECT_FALSE(CEncryptDataManager::CheckValid(5, rule)) << rule;
    for (const char* rule : {"", "||"}) EXPECT_TRUE(CEncryptDataManager::CheckValid(5, rule)) << rule;
}

}  // namespace
