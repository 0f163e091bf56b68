#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "engine/scene/Stage.h"
#include "framework/foundation/containers/nvEncryptItemList.h"
#include "framework/foundation/time/nvDateTime.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"
#include "game/events/cardalbum/screens/uie_CardAlbum_Jokers.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/nvUIEventHooks.h"
#include "game/player/Player/Player.h"

namespace {

/// The game with the album playing on its shipped tables.
Ref<uie_CardAlbum_Main> StartAlbum(Driver& driver) {
    driver.Run("skip-intro\nlevel 8\nwait 1\nstart-event CardAlbum");
    return uie_CardAlbum_Main::inst;
}

int CountInBox(const std::string& id) {
    int count = 0;
    for (const nvEncryptItemPtr& entry : *Player::inst()->xQInven) count += entry->xID.AsString() == id ? 1 : 0;
    return count;
}

TEST(CardAlbumSettle, UnopenedPacksArePaidOnceAtTheEndAndOneBeingOpenedIsLeftToItsOpening) {
    Driver driver;
    ASSERT_TRUE(StartAlbum(driver));
    nvEncryptItemList& box = *Player::inst()->xQInven;
    box.Push("capack2_01");
    box.Push("ocapack1_01");
    box.Push("capack2_01");
    box.Push("capack4_01");
    const nvUIEventHook* hook = nvUIEventHooks::TryGet("CardAlbum");
    ASSERT_TRUE(hook && hook->Settle);
    const std::vector<nvItemPtr> paid = hook->Settle({.EventName = "CardAlbum"});
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_EQ(paid[0]->ToString(), "gold");
    EXPECT_EQ(paid[0]->xNum.AsInt(), 200);
    EXPECT_EQ(paid[1]->ToString(), "diamond");
    EXPECT_EQ(paid[1]->xNum.AsInt(), 20);
    EXPECT_TRUE(hook->Settle({.EventName = "CardAlbum"}).empty()) << "a second settlement finds nothing";
    EXPECT_EQ(CountInBox("capack2_01"), 0);
    EXPECT_EQ(CountInBox("ocapack1_01"), 1);
}

TEST(CardAlbumSettle, AnExpiredJokerIsSettledOnceAndALiveOneWaits) {
    Driver driver;
    const Ref<uie_CardAlbum_Main> album = StartAlbum(driver);
    ASSERT_TRUE(album);
    nvEncryptItemList& box = *Player::inst()->xQInven;
    const int now = uie_CardAlbum_Main::NowUnixMinute();
    box.Push("capack9_01", now - 25 * 60);
    box.Push("capack9_01", now - 60);
    // The order reward box checks as its queue changes, through the album's named call: the first check of the run
    // shows the notice of the expired joker, and the notice's confirm settles it.
    driver.Wait(1);
    const auto notices =
        Stage::Current().Root()->GetComponentsInChildren<uie_CardAlbum_JokerExpired>(Inactive::Include);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(CountInBox("capack9_01"), 2) << "kept until the notice is confirmed";
    EXPECT_EQ(album->Joker_CheckExpired(album->GetNode()), uie_CardAlbum_Main::JOKER_CHECK_RETRY)
        << "no second notice over the first";
    notices[0]->OnClickOK();
    driver.Wait(1);
    EXPECT_EQ(CountInBox("capack9_01"), 1);
    EXPECT_EQ(album->GetIntDB("StatJokerExp"), 1);
    EXPECT_EQ(album->GetJokerShortestExpire("capack9_01"), static_cast<int64_t>(now - 60) * 60 + 86400);
    EXPECT_EQ(album->Joker_CheckExpired(album->GetNode()), std::nullopt);
    EXPECT_EQ(CountInBox("capack9_01"), 1);
    EXPECT_EQ(album->GetIntDB("StatJokerExp"), 1) << "settled once";
}

}  // namespace
