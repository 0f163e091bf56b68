#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>

#include "driver/Driver.h"
#include "engine/io/Paths.h"
#include "engine/scene/Stage.h"
#include "framework/foundation/containers/nvEncryptItemList.h"
#include "framework/foundation/time/nvDateTime.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"
#include "game/events/cardalbum/screens/uie_CardAlbum_Jokers.h"
#include "game/events/common/nvUIEvent.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/nvUIEventHooks.h"
#include "game/player/Player/Player.h"
#include "support/NewProcess.h"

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
    // Asked for by the player: paid whether or not a finish window is to list them.
    const std::vector<nvItemPtr> paid = hook->Settle({.EventName = "CardAlbum", .IsUserRequest = true});
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_EQ(paid[0]->ToString(), "gold");
    EXPECT_EQ(paid[0]->xNum.AsInt(), 200);
    EXPECT_EQ(paid[1]->ToString(), "diamond");
    EXPECT_EQ(paid[1]->xNum.AsInt(), 20);
    EXPECT_TRUE(hook->Settle({.EventName = "CardAlbum", .IsUserRequest = true}).empty())
        << "a second settlement finds nothing";
    EXPECT_EQ(CountInBox("capack2_01"), 0);
    EXPECT_EQ(CountInBox("ocapack1_01"), 1);
}

/// How a run's end goes: its finish window shows; too little of the event's currency was spent for one; or one is
/// due but cannot show (its template is missing, or has none of the album's own content).
enum class EndWindow { Shows, NotDue, CannotShow };

/// The end of the run settles the packs left in the box on one road: the finish window lists them and pays them as
/// it closes, or, when too little of the event's currency was spent for a window, the centre's settlement pays them.
/// A window left to pay them that cannot show does not take them with it: they are paid as the event ends.
void SettleLeftPacksAtTheEnd(EndWindow end) {
    const bool window = end == EndWindow::Shows;
    Driver driver;
    const Ref<uie_CardAlbum_Main> album = StartAlbum(driver);
    ASSERT_TRUE(album && album->Event());
    const int finishUse = std::exchange(album->Event()->FinishUseItem, end == EndWindow::NotDue ? 1'000'000 : 0);
    // A screen that is no finish window.
    if (end == EndWindow::CannotShow) album->FinishUI.name = "CardAlbumStart";
    nvEncryptItemList& box = *Player::inst()->xQInven;
    box.Push("capack2_01");
    box.Push("capack2_01");
    box.Push("capack4_01");
    const int gold = Player::inst()->Gold();
    album->OnClickOpenFinish();
    driver.Wait(2);
    if (window) {
        ASSERT_TRUE(driver.WaitUntil([&] { return !driver.FindAll("CardAlbumFinish").empty(); }, 5));
        EXPECT_EQ(driver.FindAll("CardAlbumFinish/rewards/slot").size(), 2u) << "gold and diamonds listed";
        EXPECT_EQ(CountInBox("capack2_01"), 2) << "nothing is taken while the window shows";
        EXPECT_EQ(Player::inst()->Gold(), gold);
        driver.Back();
        driver.Wait(2);
    }
    EXPECT_EQ(CountInBox("capack2_01") + CountInBox("capack4_01"), 0);
    EXPECT_EQ(Player::inst()->Gold(), gold + 200) << "paid once";
    // A later settlement of the ended run finds nothing.
    nvUIEventHooks::TryGet("CardAlbum")->Settle({.EventName = "CardAlbum"});
    driver.Wait(2);
    EXPECT_EQ(Player::inst()->Gold(), gold + 200);
    if (album) album->Event()->FinishUseItem = finishUse;
    // As a new process would find it.
    uie_CardAlbum_Main::m_bJokerSessionChecked = false;
}

TEST(CardAlbumSettle, LeftPacksAreListedByTheFinishWindowAndPaidOnceAsItCloses) {
    SettleLeftPacksAtTheEnd(EndWindow::Shows);
}

TEST(CardAlbumSettle, LeftPacksArePaidOnceByTheCentresSettlementWhenNoFinishWindowShows) {
    SettleLeftPacksAtTheEnd(EndWindow::NotDue);
}

TEST(CardAlbumSettle, LeftPacksArePaidOnceAsTheEventEndsWhenTheFinishWindowCannotShow) {
    SettleLeftPacksAtTheEnd(EndWindow::CannotShow);
}

TEST(CardAlbumSettle, TheFinishWindowPaysTheOldestPacksOfAnIdAndLeavesThoseThatCameWhileItShowed) {
    Driver driver;
    const Ref<uie_CardAlbum_Main> album = StartAlbum(driver);
    ASSERT_TRUE(album);
    nvEncryptItemList& box = *Player::inst()->xQInven;
    const int now = uie_CardAlbum_Main::NowUnixMinute();
    // Two jokers came before the window opened, a third, the newest, at the end of the box as it showed, and a
    // fourth, older than all, had been put back before them.
    box.Push("capack9_01", now - 300);
    box.Push("capack9_01", now - 200);
    const uie_CardAlbum_Main::FinishSettleResult listed = album->FinishSettle_Build();
    box.Push("capack9_01", now - 5);
    box.Insert("capack9_01", now - 400);
    ASSERT_TRUE(album->FinishSettle_Claim(listed));
    std::vector<int> left;
    for (const nvEncryptItemPtr& entry : box)
        if (entry->xID.AsString() == "capack9_01") left.push_back(entry->xNum.AsInt());
    EXPECT_EQ(left, (std::vector<int>{now - 200, now - 5})) << "the two oldest were paid";
}

/// Two runs of the game on one save, the first ended without a word: what the first saw of a joker's expiry, and what
/// the second sees.
TEST(CardAlbumJokers, AJokerFoundWithoutItsMinuteKeepsTheMinuteItWasFirstSeenAfterAKill) {
    const TemporaryFolder folder;
    const auto run = [&](const char* now, bool first) {
        return PassesInNewProcess([&] {
            Driver driver({.launch = {.dataFolder = folder.Path()}, .now = now});
            const Ref<uie_CardAlbum_Main> album = StartAlbum(driver);
            ASSERT_TRUE(album);
            if (first) {
                // A joker put in the box by a road that writes no minute.
                Player::inst()->xQInven->Push("capack9_01", 0, false);
                Player::inst()->Save();
            }
            std::ofstream(folder.Path() / (first ? "first.txt" : "second.txt"))
                << album->GetJokerShortestExpire("capack9_01");
            std::fflush(nullptr);
            _exit(testing::Test::HasFailure());
        });
    };
    ASSERT_TRUE(run("2027-01-04T10:00:00", true));
    ASSERT_TRUE(run("2027-01-04T20:00:00", false));
    int64_t first = 0, second = 0;
    std::ifstream(folder.Path() / "first.txt") >> first;
    std::ifstream(folder.Path() / "second.txt") >> second;
    EXPECT_GT(first, 0);
    EXPECT_EQ(second, first) << "stamped again ten hours later, it would live ten hours longer";
}

TEST(CardAlbumSettle, AnExpiredJokerIsSettledOnceAndALiveOneWaits) {
    // The first check of a game's run, which a game played before in the process would have made.
    uie_CardAlbum_Main::m_bJokerSessionChecked = false;
    Driver driver;
    const Ref<uie_CardAlbum_Main> album = StartAlbum(driver);
    ASSERT_TRUE(album);
    nvEncryptItemList& box = *Player::inst()->xQInven;
    const int now = uie_CardAlbum_Main::NowUnixMinute();
    // The oldest joker's card was picked, and the game ended before the joker left the box.
    album->ReserveJokerCard("capack9_01", "Harbour_1_01");
    album->SaveDB();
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
    EXPECT_EQ(album->GetStringDB("ForcedCards"), "") << "the expired joker's pick is gone with it";
    EXPECT_EQ(album->GetJokerShortestExpire("capack9_01"), static_cast<int64_t>(now - 60) * 60 + 86400);
    EXPECT_EQ(album->Joker_CheckExpired(album->GetNode()), std::nullopt);
    EXPECT_EQ(CountInBox("capack9_01"), 1);
    EXPECT_EQ(album->GetIntDB("StatJokerExp"), 1) << "settled once";
}

}  // namespace

namespace {

TEST(CardAlbumJokers, AJokerIsSpentOnlyOnAMissingCardAndItsOpenedFormCountsAsItsPack) {
    Driver driver;
    const Ref<uie_CardAlbum_Main> album = StartAlbum(driver);
    ASSERT_TRUE(album);
    const int now = uie_CardAlbum_Main::NowUnixMinute();
    // One being opened, in its opened form, is no joker of the box: it neither counts nor expires.
    Player::inst()->xQInven->Push("ocapack9_01", 1);
    Player::inst()->xQInven->Push("capack9_01", now - 60);
    album->AddCard("Harbour_1_01");
    EXPECT_FALSE(album->ExchangeJokerCard("capack9_01", "Harbour_1_01")) << "a card already held";
    EXPECT_EQ(CountInBox("capack9_01"), 1) << "the joker stays";
    EXPECT_EQ(album->GetJokerPackCount("ocapack9_01"), 1);
    EXPECT_EQ(album->GetJokerPackTotalCount(), 1);
    EXPECT_EQ(album->GetJokerShortestExpire("ocapack9_01"), static_cast<int64_t>(now - 60) * 60 + 86400);
    // The joker's list: the last mini albums first, at most three cards each, the highest grades first.
    const auto sections = album->BuildJokerUnownedSections(uie_CardAlbum_Main::EJokerFilter::TopPerAlbum);
    ASSERT_EQ(sections.size(), 6u);
    EXPECT_EQ(sections.front().MiniAlbumID, "6");
    EXPECT_EQ(sections.back().MiniAlbumID, "1");
    EXPECT_EQ(sections.back().Cards, (std::vector<std::string>{"Harbour_1_02", "Harbour_1_03", "Harbour_1_04"}));
    for (const auto& section : sections) {
        EXPECT_LE(section.Cards.size(), 3u);
        EXPECT_TRUE(std::ranges::is_sorted(section.Cards, std::greater<>{},
                                           [&](const std::string& card) { return album->GetCardStar(card); }));
    }
    // Every card of each mini album under All, the one held too.
    const auto all = album->BuildJokerUnownedSections(uie_CardAlbum_Main::EJokerFilter::All);
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all.back().Cards.size(), album->GetCardsByMiniAlbum("1").size());
    EXPECT_EQ(std::ranges::count(all.back().Cards, "Harbour_1_01"), 1);
    EXPECT_TRUE(album->ExchangeJokerCard("ocapack9_01", "Harbour_6_01"));
    EXPECT_EQ(CountInBox("capack9_01"), 0);
    EXPECT_TRUE(album->IsCardOwned("Harbour_6_01"));
}

}  // namespace
