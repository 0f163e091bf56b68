#include <gmock/gmock.h>

#include <set>

#include "PlayerTest.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/io/Preferences.h"
#include "game/account/nvRankingMng.h"
#include "game/player/DailyLog.h"
#include "game/tables/shops/ProductTables.h"

namespace {

using State = PlayerTest;

TEST_F(State, WhatWasSavedSurvivesARestartAndTheRestDoesNot) {
    Launch();
    const std::string id = player->GetID();
    EXPECT_TRUE(id.starts_with("270104-8CA0")) << id;
    EXPECT_EQ(player->GetLevel(), 0);

    SetLevel(3);
    player->AddGold(25);
    player->AddItem("ribbon", 2);
    player->xQInven->Push("bread_02");
    player->CheckMergeFindFlag("bread_03");
    player->InAppBuy_Push("pack");  // Saves.
    player->AddDiamond(1000);
    Launch(2 * kDay);

    EXPECT_EQ(player->GetID(), id);
    EXPECT_EQ(player->xCDate.AsString(), "2027-01-04");
    EXPECT_EQ(player->GetLevel(), 3);
    EXPECT_EQ(player->Gold(), 125);
    EXPECT_EQ(player->Diamond(), 50);
    EXPECT_EQ(player->GetItem("ribbon"), 2);
    EXPECT_EQ(player->xQInven->GetItem(), "bread_02");
    EXPECT_FALSE(player->CheckMergeFindFlag("bread_03"));
    EXPECT_EQ(player->InAppBuy_Pop("pack"), 0);
    EXPECT_FALSE(player->xInAppBuy->IsExistItem("pack"));
}

TEST_F(State, ASecondPlayerRemovesItself) {
    Launch();
    const Ref<Node> second = Screens::Instantiate("10-Player");
    Run(0.1);
    EXPECT_FALSE(second);
    EXPECT_EQ(Player::inst().Get(), player.Get());
}

TEST_F(State, TownProgressIsRepairedFromTheDecorationsBought) {
    struct Case {
        int floor, exp, step;
        const char* decorations;
        int repairedExp, repairedStep;
    };
    remote.Set("bldgR_Repair", true);
    Launch();
    for (const Case c : {Case{2, 3, 2, "a@1,b@1,c@1,", 3, 2},
                         {2, 7, 3, "a@1,b@1,c@1,a@2,", 4, 2},
                         {2, 2, 1, "a@1,a@3,", 0, 1},
                         {1, 12, 5, "", 12, 5}}) {
        player->xShopLv_floor.SetInt(c.floor);
        player->xShopLv_exp.SetInt(c.exp);
        player->xShopLv_step.SetInt(c.step);
        player->xShopLv_deco.SetString(c.decorations);
        player->Save();
        Launch();
        EXPECT_EQ(std::pair(player->GetExp(), player->GetFloorStep()), std::pair(c.repairedExp, c.repairedStep))
            << c.decorations;
    }
}

TEST_F(State, SpendingIsGuardedCountedAndReportedToTheDailyChallenge) {
    Launch();
    std::string deeds;
    player->OnDailyQuest.Subscribe(player,
                                   [&](Player::Text kind, const nvEncrypt& n) { deeds += kind + n.AsString(); });
    const std::string mark = player->UseStat_Mark();

    EXPECT_FALSE(player->UseGold(101, false));
    EXPECT_TRUE(player->UseGold(100, false));
    EXPECT_FALSE(player->UseStar(1, false));
    EXPECT_TRUE(player->UseDiamond(0));
    EXPECT_TRUE(player->UseDiamond(20));
    EXPECT_EQ(deeds, "udiamond20");
    EXPECT_EQ(player->GetLogInfo(), "[30/0:100,0,0]");
    EXPECT_EQ(player->UseStat_Log(mark), "20,0,20,0");
    EXPECT_EQ(player->UseStat_Log(""), ",,20,0");

    player->AddCookie(100);
    player->SetPendingDeduction(10);
    EXPECT_EQ(std::pair(player->Cookie(), player->DisplayCookie()), std::pair(100, 90));
    player->ConfirmPendingDeduction();
    EXPECT_EQ(std::pair(player->Cookie(), player->DisplayCookie()), std::pair(90, 90));
}

TEST_F(State, LikesMatchWholeEntries) {
    Launch();
    player->SetLike(15, true);
    EXPECT_FALSE(player->IsLike(5));
    player->SetLike(5, true);
    player->SetLike(5, true);
    EXPECT_EQ(Preferences::GetString("NormalLike"), "15,5,");
    player->SetLike(5, false);
    EXPECT_EQ(Preferences::GetString("NormalLike"), "15,");
}

TEST_F(State, APurchaseLimitResetsWithItsPeriod) {
    struct Case {
        const char* type;
        int daysLater, left;
    };
    Launch();
    for (const auto [type, daysLater, left] : {Case{"weekly", 6, 2},
                                               {"rweekly_1", 1, 3},
                                               {"daily", 0, 2},
                                               {"daily", 1, 3},
                                               {"monthly", 31, 3},
                                               {"limited", 400, 2},
                                               {"", 0, 1}}) {
        const CShopItem item{.xShopID = std::string(type) + std::to_string(daysLater), .xBuyNum = 3, .BuyType = type};
        player->CShop_buy(&item);
        Skip(daysLater * kDay);
        EXPECT_EQ(player->CShop_checkNum(&item), left) << type;
    }
}

TEST_F(State, TheLimitedSaleKeepsItsOffersForAPeriodEvenWhenNoneIsSet) {
    Launch();
    int redraws = 0;
    player->OnChangeLimitedSale.Subscribe(player, [&] { ++redraws; });
    Run(2);
    EXPECT_EQ(redraws, 0);
    Skip(6 * kHour);
    EXPECT_EQ(redraws, 1);
}

TEST_F(State, ARefusedAvatarIsNotAnnouncedAsChanged) {
    Launch();
    nvRankingMng::GetOrCreate()->Init(player->GetID(), Player::DB2);
    player->SetRanking();
    std::optional<bool> announced;
    player->OnChangeAvata.Subscribe(player, [&](bool changed, Player::Text) { announced = changed; });
    player->UpdateAvata("hat");
    EXPECT_EQ(announced, false);
}

TEST_F(State, TwoInstallationsBegunInOneSecondUnderOneSeedAreTwoPlayers) {
    // The clock stands still and the game's chance repeats, as on two devices that a test drives alike.
    std::set<std::string> ids;
    for (int run = 0; run < 4; ++run) {
        Random::Seed(7);
        const std::string id = Player::GetUniq();
        EXPECT_THAT(id, testing::MatchesRegex("270104-8CA0[0-9A-F]{1,4}"));
        ids.insert(id);
    }
    EXPECT_GT(ids.size(), 1u);
}

TEST(GoldRevenue, IsShortenedInPowersOfTwo) {
    for (const auto [gold, text] : {std::pair{1024, "1024"},
                                    {1025, "1.0K"},
                                    {1536, "1.5K"},
                                    {1 << 20, "1024K"},
                                    {(1 << 20) + 1, "1.00M"},
                                    {5 << 20, "5M"}}) {
        EXPECT_EQ(Player::GetFormatGoldRevenue(gold), text);
    }
    // The fraction follows the language.
    SetNumberSeparators({".", ","});
    EXPECT_EQ(Player::GetFormatGoldRevenue(1536), "1,5K");
    EXPECT_EQ(Player::GetFormatGoldRevenue((1 << 20) + 1), "1,00M");
    SetNumberSeparators({});
}

TEST(Levels, FiveDecorationsALevelUpToTheTenthFloorAndTheTowersLastReachesTheTop) {
    // Floor 11 with no decoration is where the first ten floors ended: those saves keep their levels.
    for (int exp = 0; exp <= 11 * 15 - 27; ++exp) EXPECT_EQ(Player::LevelOfExp(exp), exp / 5) << exp;
    // The last decoration of floor 20, and not one before it, reaches the top level.
    constexpr int tower = 21 * 15 - 27;
    EXPECT_EQ(Player::LevelOfExp(tower), Player::kTopLevel);
    EXPECT_EQ(Player::LevelOfExp(tower - 1), Player::kTopLevel - 1);
    for (int level = 1; level <= Player::kTopLevel + 1; ++level) {
        const int start = Player::ExpOfLevel(level);
        EXPECT_EQ(Player::LevelOfExp(start), level) << level;
        EXPECT_EQ(Player::LevelOfExp(start - 1), level - 1) << level;
        // Never more than five decorations a level, nor fewer than four.
        EXPECT_GE(start - Player::ExpOfLevel(level - 1), 4) << level;
        EXPECT_LE(start - Player::ExpOfLevel(level - 1), 5) << level;
    }
}

TEST_F(State, TheDailyLogKeepsEachDaysChangesForThreeMonths) {
    EXPECT_EQ(DailyLog::Write(DailyLog::DayKey({2025, 3, 7})), "ttk7");
    EXPECT_EQ(DailyLog::Read("0V.X0|-mo0"), (std::vector{0, 31, 32, 1'000'000}));

    Launch();
    for (int month = 0; month < 4; ++month) {
        player->DailyLog_Check();
        player->AddDiamond(40 + month);
        SetLevel(month + 1);
        player->DailyLog_Check();
        if (month < 3) Skip(31 * kDay);
    }
    using Days = std::map<int, std::vector<int>>;
    EXPECT_EQ(DailyLog::Decode(player->DailyLog_Get(true)), (Days{{20270204, {41, 0, 0, 0, 0, 0, 0, 1}},
                                                                  {20270307, {42, 0, 0, 0, 0, 0, 0, 2}},
                                                                  {20270407, {43, 0, 0, 0, 0, 0, 0, 3}}}));
    EXPECT_EQ(DailyLog::Decode(player->DailyLog_Get(false)).begin()->first, 20270104);
}

}  // namespace
