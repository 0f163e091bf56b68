#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/ui/zViewBehaviour.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/player/EventState.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/town/TownTables.h"
#include "game/town/Floors.h"

namespace {

Player& Me() {
    return *Player::inst();
}

TEST(LevelUpEvent, AReadyEventsStartPopupIsLeftOnlyByItsButtonWhichGoesToTheBoard) {
    Driver driver;
    driver.Run("skip-intro\nquiet-intros\nlevel 8\nwait 1");
    Me().LvUpEvt_id.SetString("crane");
    Me().LvUpEvt_state.SetInt(EventState::Ready);
    Me().LvUpEvt_edate.SetLong(nvDateTime::GetUnixTimeStamp() + 3 * 86400);
    driver.Run("town\nwait 2\ndismiss-popups\nopen LevelUpEventStart\nwait 1\nback\nwait 1");
    EXPECT_TRUE(Main::IsUIVisible("LevelUpEventStart"));
    EXPECT_FALSE(driver.FindAll("LevelUp").empty());
    driver.Run("tap LevelUpEventStart/Start\nwait 0.1");
    EXPECT_TRUE(Main::IsLobby()) << "the town fades out first";
    driver.Run("wait-for Merge 5\nwait 1");
    EXPECT_FALSE(Main::IsUIVisible("LevelUpEventStart"));
    ASSERT_TRUE(Main::IsUIVisible("Merge"));
    // Its own board, where it plays.
    EXPECT_TRUE(Main::MergeUI()->IsLevelUpEvent());
    EXPECT_EQ(Me().LvUpEvt_state.AsInt(), EventState::Play);
}

TEST(LevelUpEvent, TheFloorsRewardPopupPutsOnePieceARowIntoTheRewardBox) {
    Driver driver;
    driver.Run("skip-intro\nquiet-intros\nlevel 8\ntown\nwait 2\ndismiss-popups");
    const CShop* shop = Floors::Shop(Floors::Id(Me().GetFloor()));
    ASSERT_TRUE(shop && !shop->xRewardItems.empty());
    const int before = Me().xQInven->Count();
    driver.Run("open LevelUpEventEnd\nwait 1\nback\nwait 1");
    EXPECT_TRUE(Main::IsUIVisible("LevelUpEventEnd"));
    driver.Run("tap LevelUpEventEnd/Claim\nwait 1");
    EXPECT_EQ(Me().xQInven->Count(), before + std::ssize(shop->xRewardItems));
}

TEST(LevelUpEvent, ItsLevelTrackTakesTheFirstEventsRunAndSellsNoLevelAtTheTop) {
    Driver driver;
    driver.Run("skip-intro\nquiet-intros\nlevel 8\nwait 1");
    Me().CEvt_id.SetString("");
    Me().CEvt_ntbl.SetInt(3);
    Me().CEvt_state.SetInt(EventState::Play);
    Me().CEvt_num.SetInt(100000);
    Me().CEvt_prevNum.SetInt(100000);
    Me().CEvt_edate.SetLong(nvDateTime::GetUnixTimestampUtc() + 3 * 86400);
    Me().xDiamond.SetInt(500);
    driver.Run("open LevelUpEventPass\nwait 1");
    EXPECT_EQ(Me().CEvt_id.AsString(), "crane");
    Main::GetUI("LevelUpEventPass")->GetNode()->SendMessage("OnClickLevelUp");
    EXPECT_EQ(Me().xDiamond.AsInt(), 500);
    EXPECT_EQ(Me().CEvt_num.AsInt(), 100000);
}

}  // namespace
