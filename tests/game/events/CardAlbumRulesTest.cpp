#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>

#include "engine/core/Json.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "game/events/cardalbum/rules/CCardAlbumStatsTracker.h"
#include "game/events/cardalbum/rules/CardAlbumDraw.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"
#include "game/events/cardalbum/screens/uie_CardAlbum_MiniAlbumPage.h"
#include "game/events/common/nvUIEventCenter.h"
#include "support/StageTest.h"
#include "support/TestSprites.h"

namespace {

/// A theme "T" of two mini albums ("T1" cards 1 to 3 and "T2" cards 1 and 2), a theme "T10" that must never be
/// mistaken for "T1", and packs of fixed stars. Every card has star 1 unless a test's tables say more.
constexpr std::string_view kTables = R"({
    "uie_cardAlbum": {"T": {"cardGrade": "", "xbonus": "3", "gift_box": "B", "reward": [["diamond", 5]]}},
    "uie_cardAlbum_MiniAlbum": {"T_1": {"reward": [["gold", 100]]}, "T_2": {"reward": [["gold", 200]]},
                                "T10_1": {"reward": [["gold", 999]]}},
    "uie_cardAlbum_Card": {"a": {"id": "T_1_01"}, "b": {"id": "T_1_02"}, "c": {"id": "T_1_03"},
                           "d": {"id": "T_2_01"}, "e": {"id": "T_2_02"}, "f": {"id": "T10_1_01"}},
    "uie_cardAlbum_CardGrade": {"g1": {"code": "", "grade": "normal", "star": 1, "maxCard": 2, "rpoint": 3}},
    "uie_cardAlbum_StarRate": {},
    "uie_cardPack": {"capack1": {"starRate": [["star1", 2]], "endReward": [["gold", 7]]}, "capack_new": {"starRate": [["star1", 3, 0, "N"]]},
                     "capack_one": {"starRate": [["star1", 1]]}},
    "uie_cardAlbum_Recycle": {}
})";

class CardAlbumRules : public StageTest {
protected:
    void SetUp() override {
        tables = Json::Parse(kTables);
        CardAlbumRead::Source = [this](std::string_view table) { return tables[table]; };
        Start();
    }
    void TearDown() override {
        CardAlbumRead::Source = nullptr;
        uie_CardAlbum_Main::RewardBox = nullptr;
    }

    /// Starts the album on what its last save wrote, as a new process would after a kill.
    void Start() {
        if (main) main->GetNode()->Destroy();
        cell = nvEncrypt(cell.IsNull() ? std::string() : cell.AsString());
        data = std::make_shared<nvEncryptDictionary>(cell);
        main = Make<uie_CardAlbum_Main>();
        main->EventName = "CardAlbum";
        main->FallbackTheme = theme;
        main->HandleAction(nvUIEventAction::Init, data);
        // Draws take the first eligible card, so that every case is known.
        main->Draw().Random = [](uint32_t) { return 0u; };
        main->PayRewards = [this](const CardAlbumItems& items, const std::string& source, std::function<void()> done) {
            for (const nvItemPtr& item : items)
                paid.push_back(source + ":" + item->ToString() + "x" + item->xNum.AsString());
            ceremonies.push_back(std::move(done));
        };
    }
    /// Ends the process where it stands: the next start reads only what the album's saves wrote.
    void Kill() { Start(); }
    void Own(std::initializer_list<const char*> cards) {
        for (const char* card : cards) main->AddCard(card);
        main->SaveDB();
    }

    Json tables;
    nvEncrypt cell;
    std::string theme = "T";
    std::shared_ptr<nvEncryptDictionary> data;
    Ref<uie_CardAlbum_Main> main;
    std::vector<std::string> paid;
    std::vector<std::function<void()>> ceremonies;
};

}  // namespace

namespace {

TEST_F(CardAlbumRules, ATakesOnlyItsOwnThemesRowsNotThoseOfALongerThemeId) {
    EXPECT_EQ(main->GetLoadedCardIDs(), (std::vector<std::string>{"T_1_01", "T_1_02", "T_1_03", "T_2_01", "T_2_02"}));
    EXPECT_EQ(main->GetAllMiniAlbumIDs(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(main->EventItems()->GetTotalRewardCount(true), 2);
    EXPECT_EQ(main->EventItems()->GetItem("T10_1"), nullptr);
    EXPECT_EQ(main->GetTotalMiniAlbumCardCount("9"), 12) << "a mini album without cards counts 12";
}

TEST_F(CardAlbumRules, ArrangesStarsAndDrawGroupsByTheTables) {
    tables.Set("uie_cardAlbum_StarRate", Json::Parse(R"({"s1": {"starRate": [["star4", 2], ["star3", 3]]}})"));
    std::string cards = "{";
    for (int n = 1; n <= 9; ++n) cards += fmt::format(R"({}"c{}": {{"id": "T_1_0{}"}})", n > 1 ? "," : "", n, n);
    tables.Set("uie_cardAlbum_Card", Json::Parse(cards + "}"));
    tables.Set("uie_cardAlbum_CardGrade", Json::Parse(R"({
        "g1": {"star": 1, "weight": [["fa", 1, 5, "1"], ["fb", 2, 7, "2"]], "frame": "plain"},
        "g3": {"star": 3}, "g4": {"star": 4}, "g4b": {"star": 4, "frame": "second"}})"));
    Kill();
    EXPECT_EQ(main->GetCardStar("T_1_01"), 4);
    EXPECT_EQ(main->GetCardData("T_1_02")->xGrade.AsString(), "gold");
    EXPECT_EQ(main->GetCardStar("T_1_05"), 3);
    EXPECT_EQ(main->GetCardStar("T_1_06"), 1);
    EXPECT_EQ(main->GetCardStar("T_9_01"), 0);
    EXPECT_EQ(main->Grades()->GetCardGrade("g4b"), nullptr) << "the second row of a star is dropped";
    // Star 1 has cards 6 to 9: the last row takes the last two, the row before it one, and the rest make a group.
    const std::vector<CardDrawGroup>* groups = main->GetCardGroupsByStar(1);
    ASSERT_TRUE(groups);
    ASSERT_EQ(groups->size(), 3u);
    EXPECT_EQ((*groups)[1].CardIDs, (std::vector<std::string>{"T_1_08", "T_1_09"}));
    EXPECT_EQ((*groups)[0].CardIDs, (std::vector<std::string>{"T_1_07"}));
    EXPECT_EQ((*groups)[2].CardIDs, (std::vector<std::string>{"T_1_06"}));
    EXPECT_EQ((*groups)[2].Pool, 3);
    EXPECT_EQ(main->GetCardData("T_1_08")->Frame, "fb");
    EXPECT_EQ(main->GetCardData("T_1_08")->Weight, 7);
    EXPECT_EQ(main->GetOpenPoolByStar(1), 1);
    EXPECT_FALSE(main->IsCardPoolOpen("T_1_08"));
    Own({"T_1_07"});
    EXPECT_EQ(main->GetOpenPoolByStar(1), 2);
    Own({"T_1_08", "T_1_09", "T_1_06"});
    EXPECT_EQ(main->GetOpenPoolByStar(1), 3) << "with every card held, the highest pool";
    EXPECT_EQ(main->GetOpenPoolByStar(2), INT_MAX) << "a star without a grade row";
}

TEST_F(CardAlbumRules, TheCollectionIsSavedWithTheThemeFoldedAndReadBack) {
    Own({"T_1_01", "T_1_01", "T_2_02"});
    EXPECT_FALSE(main->AddCard("T_1_01")) << "a further copy is not new";
    main->SaveDB();
    EXPECT_EQ(data->GetString("GetCards"), "@1_01=3,@2_02=1");
    Kill();
    EXPECT_EQ(main->GetCardCount("T_1_01"), 3);
    EXPECT_TRUE(main->IsCardNew("T_2_02"));
    // A save of another theme's cards starts the collection again.
    theme = "U";
    Kill();
    EXPECT_EQ(main->GetCards()->Count(), 0)
        << data->GetString("GetCards") << " " << data->GetString("CardsPrefix") << " " << main->GetTheme();
}

TEST_F(CardAlbumRules, PityBringsANewCardAfterTooManyHeldOnes) {
    Own({"T_1_01", "T_1_02"});
    main->SetPityStreak(1, 2);
    const CardPackResult result = main->Draw().Open("capack_one", 1, "test");
    ASSERT_EQ(result.CardIds.size(), 1u);
    EXPECT_EQ(result.CardIds[0], "T_1_03") << "the first card not held";
    EXPECT_EQ(main->GetPityStreak(1), 0);
    EXPECT_EQ(main->Draw().PityHits(), 1);
}

TEST_F(CardAlbumRules, ANewOnlySlotWithNothingNewLeftIsABonusCard) {
    Own({"T_1_01", "T_1_02", "T_1_03", "T_2_01"});
    const CardPackResult result = main->Draw().Open("capack_new", 1, "test");
    ASSERT_EQ(result.CardIds.size(), 3u);
    EXPECT_EQ(result.CardIds[0], "T_2_02");
    EXPECT_TRUE(result.IsNew(0));
    EXPECT_TRUE(result.IsBonus(1));
    EXPECT_EQ(result.Bonus.at(1).Points, 3);
    EXPECT_EQ(main->BonusCardPoint(), 6);
    EXPECT_EQ(data->GetString("BonusCards"), "bonus_x1_lv1=2");
}

TEST_F(CardAlbumRules, AReservedCardIsTheNextOpeningOfItsPackAlone) {
    main->Draw().ReserveForcedCard("capack1", "T_2_02");
    main->Draw().ReserveForcedCard("ocapack1", "T_2_01");
    main->Draw().ReserveForcedCard("capack_one", "T_1_03");
    EXPECT_EQ(main->Draw().Open("capack1", 1, "test").CardIds, (std::vector<std::string>{"T_2_02"}));
    main->Draw().Collected();
    EXPECT_EQ(main->Draw().Open("capack1", 1, "test").CardIds, (std::vector<std::string>{"T_2_01"}));
    EXPECT_EQ(data->GetString("ForcedCards"), "capack_one,T_1_03");
}

TEST_F(CardAlbumRules, AJokerPickedAgainAfterAKillGivesTheCardPickedLast) {
    main->ReserveJokerCard("capack1", "T_2_01");
    main->ReserveJokerCard("capack_one", "T_1_03");
    Kill();
    // The joker of capack_one was still in the box: the player picks again, another card.
    main->ReserveJokerCard("ocapack_one", "T_2_02");
    EXPECT_EQ(main->Draw().Open("capack_one", 1, "test").CardIds, (std::vector<std::string>{"T_2_02"}));
    main->Draw().Collected();
    EXPECT_EQ(data->GetString("ForcedCards"), "capack1,T_2_01") << "another pack's pick stays";
}

TEST_F(CardAlbumRules, PlansPricesWithSparePiecesExactlyWhenItCan) {
    // Bonus cards worth 6 (two held) and spare copies worth 3 (three).
    Own({"T_1_01", "T_1_01", "T_1_01", "T_1_02", "T_1_02"});
    main->AddBonusCard("bonus_x2", 1, 2);
    struct Case {
        int price, stars, cards, bonus;
    };
    for (const auto [price, stars, cards, bonus] :
         {Case{9, 9, 2, 1}, {4, 6, 1, 1}, {100, 21, 5, 2}, {3, 3, 1, 0}, {0, 0, 0, 0}}) {
        const ReclaimPlan plan = main->PlanReclaim(price);
        EXPECT_EQ(plan.Stars, stars) << price;
        EXPECT_EQ(plan.CardCount, cards) << price;
        EXPECT_EQ(plan.BonusCount, bonus) << price;
    }
    const ReclaimPlan plan = main->PlanReclaim(3);
    ASSERT_EQ(plan.Cards.size(), 1u);
    EXPECT_EQ(plan.Cards[0].Key, "T_1_01") << "the card held most gives first";
    main->GetCards()->Remove("T_1_01", 2);
    EXPECT_EQ(main->ApplyReclaim(&plan), 0) << "a plan that no longer fits takes nothing";
    EXPECT_EQ(main->GetCardCount("T_1_02"), 2);
}

/// The promise: whatever moment the process ends at, every card, joker card, card bonus, mini-album, album and cycle
/// reward and the end-of-event settlement is granted exactly once. The album's whole road is played once for each of
/// its steps, killed after that step and carried on by what a new process does: the reward ceremony shows the pack it
/// was opening again, and the reward queue's next hand-offs play what is still due. The player's reward box lives in
/// the player's save, which the reward queue's save is part of.
TEST_F(CardAlbumRules, AKillAtAnyStageGrantsEachThingOnce) {
    // Ceremonies playing and batches in the queue, each with what it calls when it ends. A kill loses the callbacks;
    // the batches stay in the queue's save, so their prizes stay paid.
    std::deque<std::function<void()>> shows, batches;
    std::string boxOnDisk;
    std::shared_ptr<nvEncryptItemList> box;
    uie_CardAlbum_Main::RewardBox = [&] { return box.get(); };
    const auto watch = [&] {
        box = std::make_shared<nvEncryptItemList>(nvEncrypt(boxOnDisk));
        // Card bonuses and the cycle's draw take gold.
        main->Draw().DrawTable = [](const std::string&, int) { return std::string("gold"); };
        main->PlayMiniAlbumCeremony = [&](const std::string& album, std::function<void()> done) {
            shows.push_back(std::move(done));
            paid.push_back("ceremony:" + album);
        };
        main->PlayAlbumCeremony = [&](const std::string& theme, std::function<void()> done) {
            shows.push_back(std::move(done));
            paid.push_back("ceremony:" + theme);
        };
        main->PayRewards = [&](const CardAlbumItems& items, const std::string& source, std::function<void()> done) {
            for (const nvItemPtr& item : items)
                paid.push_back(source + ":" + item->ToString() + "x" + item->xNum.AsString());
            batches.push_back(std::move(done));
            box->Save();
            boxOnDisk = box->AsString();
        };
    };
    const auto kill = [&] {
        shows.clear();
        batches.clear();
        Kill();
        watch();
    };
    // One step of what follows the cards: the next ceremony ends, the next batch is collected, or the queue runs empty.
    const auto next = [&] {
        if (!shows.empty()) {
            const auto done = shows.front();
            shows.pop_front();
            return done(), true;
        }
        if (!batches.empty()) {
            const auto done = batches.front();
            batches.pop_front();
            return done(), true;
        }
        return main->OnRewardQueueIdle({});
    };
    // What each opening drew, to be shown again after a kill.
    std::map<std::string, CardPackResult> drawn;
    const auto open = [&](const char* pack, const char* source, const char* opening) {
        return [&, pack, source, opening] { drawn[opening] = main->Draw().Open(pack, 1, source, opening); };
    };
    const auto claimBonus = [&] {
        nvItemPtr bonus;
        if (!main->TryClaimCardBonus("T_1_02", bonus)) return;
        CardAlbumGrantBonus(main.Get(), bonus, {});
        main->SaveDB();
    };
    // The joker screen saves the card picked, then the reward box hands the joker to the reward queue.
    const auto pickJoker = [&] { main->ReserveJokerCard("capack_one", "T_2_02"); };
    const auto useJoker = [&] {
        for (int i = 0; i < box->Count(); ++i)
            if ((*box)[i]->xID.AsString() == "capack_one") {
                box->Remove(i);
                break;
            }
        box->Save();
        boxOnDisk = box->AsString();
    };
    // The centre marks the run settled before its finish window shows; the album's settlement leaves the packs to the
    // window, which lists them, takes nothing yet, and pays them as it closes: after a kill, as it shows again.
    const auto finishOpens = [&] {
        data->Update(EventKey::Settled, 1);
        EXPECT_EQ(main->FinishSettle_Build().Rewards.size(), 1u);
        main->SaveDB();
    };
    // Mini album 2 is completed first, and mini album 1 while the prize of 2 is still in the queue, unconfirmed.
    const std::vector<std::pair<std::string, std::function<void()>>> road = {
        {"pack drawn and granted", open("capack1", "test", "p1")},
        {"pack collected", [&] { main->Draw().Collected(); }},
        {"joker card chosen", pickJoker},
        {"joker used: its pack left the box for the reward queue", useJoker},
        {"joker pack granted", open("capack_one", "quest", "j1")},
        {"joker pack collected", [&] { main->Draw().Collected(); }},
        {"mini album 2 held", [&] { Own({"T_2_01"}); }},
        {"mini ceremony 2 playing", next},
        {"mini prize 2 queued", next},
        {"mini album 1 held while prize 2 waits", [&] { Own({"T_1_02", "T_1_03"}); }},
        {"card bonus claimed", claimBonus},
        {"mini prize 2 collected and ceremony 1 playing", next},
        {"mini prize 1 queued", next},
        {"card bonus collected", next},
        {"mini prize 1 collected and album ceremony playing", next},
        {"final reward queued", next},
        {"final reward collected", next},
        {"event ended and its finish window open: the centre's mark saved, the packs left to the window", finishOpens},
        {"event ended and the box's packs settled", [&] { main->FinishSettle_Claim(main->FinishSettle_Build()); }},
        {"settlement collected", next},
    };
    // What a new process does with a pack whose cards were not collected: the ceremony shows it again.
    const std::map<std::string, std::pair<std::string, std::string>> shownAgain = {
        {"pack drawn and granted", {"capack1", "p1"}}, {"joker pack granted", {"capack_one", "j1"}}};

    int replays = 0;
    for (size_t killAt = 0; killAt <= road.size(); ++killAt) {
        const std::string stage = killAt < road.size() ? road[killAt].first : "no kill";
        SCOPED_TRACE(stage);
        cell = nvEncrypt(std::string());
        paid.clear();
        shows.clear();
        batches.clear();
        boxOnDisk.clear();
        drawn.clear();
        Start();
        watch();
        // Two packs left unopened in the reward box.
        box->Push("capack1");
        box->Push("capack1");
        box->Push("capack_one", uie_CardAlbum_Main::NowUnixMinute());
        box->Save();
        boxOnDisk = box->AsString();
        Own({"T_1_01"});
        for (size_t step = 0; step < road.size(); ++step) {
            road[step].second();
            if (step != killAt) continue;
            kill();
            // A joker still in the box is picked again as the player taps it.
            if (stage == "joker card chosen") pickJoker();
            if (const auto again = shownAgain.find(stage); again != shownAgain.end()) {
                const auto& [pack, opening] = again->second;
                const int draws = main->GetIntDB("StatDraws");
                const CardPackResult shown = main->Draw().Open(pack, 1, "test", opening);
                EXPECT_TRUE(shown.Replayed) << "the same opening again";
                EXPECT_EQ(shown.CardIds, drawn[opening].CardIds) << "the same cards, from the saved record";
                EXPECT_EQ(shown.NewMap, drawn[opening].NewMap);
                EXPECT_EQ(main->GetIntDB("StatDraws"), draws) << "no second draw";
                ++replays;
            }
        }
        for (int guard = 0; guard < 20 && next(); ++guard) {
        }
        EXPECT_EQ(main->GetCardCount("T_1_01"), 3) << "one held, and two from the pack";
        EXPECT_EQ(main->GetCardCount("T_2_02"), 1) << "the joker's card";
        for (const char* card : {"T_1_02", "T_1_03", "T_2_01"}) EXPECT_EQ(main->GetCardCount(card), 1) << card;
        EXPECT_EQ(data->GetString("ForcedCards"), "") << "the joker's card is given once";
        // The card bonus may be claimed before or after the prize of mini album 2 is paid, as the kill fell; the
        // rest comes in the order in which it became due.
        std::vector<std::string> prizes;
        std::ranges::copy_if(paid, std::back_inserter(prizes), [](const std::string& p) {
            return !p.starts_with("ceremony:") && !p.starts_with("cardbonus:");
        });
        EXPECT_EQ(std::ranges::count(paid, "cardbonus:goldx1"), 1);
        EXPECT_EQ(prizes,
                  (std::vector<std::string>{"minireward:goldx200", "minireward:goldx100", "finalreward:diamondx5",
                                            "finalreward:goldx5", "cardpack_end:goldx14"}))
            << "the cycle's draw is one gold a card; two packs settle at 7 gold each";
        EXPECT_TRUE(main->IsAlbumRewarded("1") && main->IsAlbumRewarded("2"));
        EXPECT_TRUE(main->PendingMiniAlbumRewards().empty());
        EXPECT_TRUE(main->IsFinalRewarded());
        EXPECT_TRUE(main->IsFinish()) << "the cycle is finished, so that the run moves on";
        EXPECT_EQ(box->Count(), 0) << "the settled packs have left the box";
        kill();
        EXPECT_FALSE(main->OnRewardQueueIdle({})) << "after a restart nothing is due";
        EXPECT_TRUE(main->IsFinish());
        EXPECT_TRUE(main->IsCycleClosing()) << "a pack's tap opens the album, whose close hands the event on";
        nvItemPtr again;
        EXPECT_FALSE(main->TryClaimCardBonus("T_1_02", again)) << "the bonus is claimed once";
        EXPECT_FALSE(main->FinishSettle_Claim(main->FinishSettle_Build())) << "a second settlement finds nothing";
    }
    EXPECT_EQ(replays, 2);
}

// The run may repeat while a prize's ceremony still shows: when it ends, it marks nothing of the new cycle paid, whose
// mini albums and album then pay in their own turn.
// A card bonus is claimed and granted in one frame and one save: a claim that the game ended before granting is not
// on the disk, so the bonus is still there to claim.
TEST_F(CardAlbumRules, ACardBonusClaimedButNotYetGrantedIsStillToClaimAfterAKill) {
    main->Draw().DrawTable = [](const std::string&, int) { return std::string("gold"); };
    Own({"T_1_01"});
    nvItemPtr bonus;
    ASSERT_TRUE(main->TryClaimCardBonus("T_1_01", bonus));
    Kill();
    main->Draw().DrawTable = [](const std::string&, int) { return std::string("gold"); };
    EXPECT_TRUE(main->HasCardBonus("T_1_01"));
    ASSERT_TRUE(main->TryClaimCardBonus("T_1_01", bonus));
    CardAlbumGrantBonus(main.Get(), bonus, {});
    main->SaveDB();
    Kill();
    EXPECT_FALSE(main->HasCardBonus("T_1_01"));
    EXPECT_EQ(paid, (std::vector<std::string>{"cardbonus:goldx1"}));
}

// A mini album's prize is handed to the reward queue, and the game is killed before its ceremony ends. After the
// restart another mini album is completed from its page (a joker's card) before the queue runs empty: both prizes are
// waiting to be confirmed, and neither is paid again.
TEST_F(CardAlbumRules, TwoPrizesWaitingToBeConfirmedAreEachPaidOnce) {
    Own({"T_2_01", "T_2_02"});
    ASSERT_TRUE(main->OnRewardQueueIdle({}));
    Kill();
    ceremonies.clear();
    Own({"T_1_01", "T_1_02", "T_1_03"});
    ASSERT_TRUE(main->StartMiniAlbumComplete("1"));
    EXPECT_EQ(main->PendingMiniAlbumRewards(), (std::vector<std::string>{"2", "1"}));
    for (int guard = 0; guard < 10 && (!ceremonies.empty() || main->OnRewardQueueIdle({})); ++guard)
        if (!ceremonies.empty()) {
            const auto done = ceremonies.front();
            ceremonies.erase(ceremonies.begin());
            done();
        }
    EXPECT_EQ(std::ranges::count(paid, "minireward:goldx200"), 1);
    EXPECT_EQ(std::ranges::count(paid, "minireward:goldx100"), 1);
    EXPECT_TRUE(main->IsAlbumRewarded("1") && main->IsAlbumRewarded("2"));
    EXPECT_TRUE(main->PendingMiniAlbumRewards().empty());
}

TEST_F(CardAlbumRules, APrizeWhoseCeremonyEndsInTheNextCycleMarksNothingOfThatCyclePaid) {
    const auto ownAll = [&] { Own({"T_1_01", "T_1_02", "T_1_03", "T_2_01", "T_2_02"}); };
    const auto count = [&](const char* prize) { return std::ranges::count(paid, prize); };
    const auto showNext = [&] {
        const auto done = ceremonies.front();
        ceremonies.erase(ceremonies.begin());
        done();
    };
    for (const int shownBeforeTheRepeat : {0, 2}) {
        SCOPED_TRACE(shownBeforeTheRepeat);
        cell = nvEncrypt(std::string());
        paid.clear();
        ceremonies.clear();
        Start();
        ownAll();
        ASSERT_TRUE(main->OnRewardQueueIdle({}));
        // None shown: the first mini album's prize shows. Two: the album's own.
        for (int shown = 0; shown < shownBeforeTheRepeat; ++shown) showNext();
        ASSERT_EQ(ceremonies.size(), 1u);
        main->UIEvent_Reset(true);
        ownAll();
        while (!ceremonies.empty()) showNext();
        const int cycles = shownBeforeTheRepeat == 0 ? 1 : 2;
        EXPECT_EQ(count("minireward:goldx100"), 2) << "paid in the first cycle as it became due, and in the second";
        EXPECT_EQ(count("minireward:goldx200"), cycles);
        EXPECT_EQ(count("finalreward:diamondx5"), cycles) << "once a cycle";
        EXPECT_TRUE(main->IsAlbumRewarded("1") && main->IsAlbumRewarded("2"));
        EXPECT_TRUE(main->IsFinalRewarded() && main->IsFinish());
    }
}

TEST_F(CardAlbumRules, TheLogCountsTheCycleInItsOrderAndNoNameBreaksItsForm) {
    CCardAlbumStatsTracker& stats = *main->Stats();
    main->Draw().Open("capack1", 1, "box");
    main->Draw().Collected();
    stats.OnPackOpened("odd/src,x", "capack9", 2, 1, 3, 1);
    stats.OnPackOpened("", "capack9", 1, 0, 1, 0);
    stats.OnPackOpened("quest", "capack1", 1, 0, 1, 0);
    stats.OnPackGained("order.bonus", "capack1", 2);
    stats.OnPackGained("order", "", 5);
    stats.OnShardGain(4);
    stats.OnShardUse(-2);
    EXPECT_EQ(stats.BuildLog(),
              "theme=T/cycle=0/days=0.0/src=quest:1,box:1,odd_src_x:3,etc:1"
              "/pack=capack1:2,capack9:4/draw=6,dup=2/shard=7-0/cnt=pity:1");
    const std::string payload = stats.BuildSnapshotPayload();
    EXPECT_NE(payload.find("/card=1_01:2/gain=order_bonus.capack1:2/lv=1:111,2:11"), std::string::npos) << payload;
    EXPECT_EQ(main->GetIntDB("PackGain_order.capack1"), 0) << "a pack id is needed";
    stats.ResetCycle();
    EXPECT_EQ(stats.BuildLog(), "theme=T/cycle=0/days=0.0/draw=0,dup=0/shard=0-0");
    EXPECT_EQ(main->GetIntDB("PackSrc_box"), 0);
}

TEST_F(CardAlbumRules, TheHistoryKeepsEachCycleAcrossAResetAndSkipsDamagedRows) {
    Own({"T_1_01", "T_1_02"});
    main->UIEvent_Reset(false);
    EXPECT_EQ(main->GetCards()->Count(), 0);
    EXPECT_EQ(main->HistoryCycle(), 1);
    Own({"T_2_01"});
    data->Update("@Hist", data->GetString("@Hist") + "|x,T,1|0,T,1,5,0,0,1.3");
    const std::vector<CardAlbumHistory> rows = main->GetHistoryListForView();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (CardAlbumHistory{.cycle = 0, .theme = "T", .ownedCardCount = 2, .totalCardCount = 5}));
    EXPECT_EQ(rows[1], (CardAlbumHistory{
                           .cycle = 0, .theme = "T", .ownedCardCount = 1, .totalCardCount = 5, .bonusClaimed = "1.3"}))
        << "rows without an end time are never taken for one event run";
    EXPECT_EQ(rows[2], (CardAlbumHistory{.cycle = 1, .theme = "T", .ownedCardCount = 1, .totalCardCount = 5}));

    // A restart folds the running row into the history and leaves no running row behind.
    main->SaveDB();
    Kill();
    EXPECT_EQ(data->GetString("@HistCur"), "");
    EXPECT_EQ(main->GetHistoryList().size(), 3u);
    EXPECT_EQ(main->GetHistoryListForView().size(), 3u) << "the running cycle already has its row";
}

TEST_F(CardAlbumRules, HistoryRowsOfOneEventRunReadAsOneRowInTimeOrder) {
    using H = CardAlbumHistory;
    constexpr int64_t kEnd = 1700000000;
    const struct {
        const char* stored;
        std::vector<H> rows;
        const char* why;
    } cases[] = {
        {"3,T,10,40,1700000000,0,|4,T,25,40,1700000000,1,2",
         {{.cycle = 4,
           .theme = "T",
           .ownedCardCount = 25,
           .totalCardCount = 40,
           .endTime = kEnd,
           .completeCount = 1,
           .bonusClaimed = "2"}},
         "the later cycle and the fuller row"},
        {"3,T,40,40,1700000000,1,5|4,T,25,40,1700000000,0,",
         {{.cycle = 4,
           .theme = "T",
           .ownedCardCount = 40,
           .totalCardCount = 40,
           .endTime = kEnd,
           .completeCount = 1,
           .bonusClaimed = "5"}},
         "a complete row keeps its counts"},
        {"3,T,9,40,1700000000,0,|4,T,10,40,1700000001,0,",
         {{.cycle = 3, .theme = "T", .ownedCardCount = 9, .totalCardCount = 40, .endTime = kEnd},
          {.cycle = 4, .theme = "T", .ownedCardCount = 10, .totalCardCount = 40, .endTime = kEnd + 1}},
         "two runs stay two rows"},
        {"0,T,1,5,0,0,|0,T,2,5,0,0,",
         {{.theme = "T", .ownedCardCount = 1, .totalCardCount = 5},
          {.theme = "T", .ownedCardCount = 2, .totalCardCount = 5}},
         "rows without an end time never merge"},
        {"2,T,3,9,1700000000",
         {{.cycle = 2, .theme = "T", .ownedCardCount = 3, .totalCardCount = 9, .endTime = kEnd}},
         "five fields are a row"},
        {"1,T,1,5,4102444801,0,|1,T,1,5,-1,0,|1,T,1|1,T,x,5,0,0,", {}, "times beyond 2100 or before 1970 are refused"},
        {"5,A,1,2,200,0,|1,B,1,2,100,0,|2,C,1,2,200,0,",
         {{.cycle = 1, .theme = "B", .ownedCardCount = 1, .totalCardCount = 2, .endTime = 100},
          {.cycle = 2, .theme = "C", .ownedCardCount = 1, .totalCardCount = 2, .endTime = 200},
          {.cycle = 5, .theme = "A", .ownedCardCount = 1, .totalCardCount = 2, .endTime = 200}},
         "by end time, then by cycle"},
    };
    for (const auto& c : cases) {
        data->Update("@Hist", c.stored);
        EXPECT_EQ(main->GetHistoryList(), c.rows) << c.why;
    }
    data->Update("@Hist", "2,T,3,9,1700000000");
    main->History_Save(main->GetHistoryList());
    EXPECT_EQ(data->GetString("@Hist"), "2,T,3,9,1700000000,0,") << "written back with all seven fields";
    EXPECT_EQ(uie_CardAlbum_Main::History_UnionClaimed("3.1", "2.3.x.-4"), "1.2.3");
}

TEST_F(CardAlbumRules, TheRunningHistoryRowKeepsItsEndTimeAndACompletionCountsThePlay) {
    // No end time yet: the row carries 0, and a later record reuses the running row's end time.
    data->Update("@HistCur", "0,T,0,5,1700000000,0,");
    Own({"T_1_01"});
    EXPECT_EQ(data->GetString("@HistCur"), "0,T,1,5,1700000000,0,");
    data->Update("@HistCur", "");
    Own({"T_1_02"});
    EXPECT_EQ(data->GetString("@HistCur"), "0,T,2,5,0,0,");

    // Completing the theme in the run's second play counts at least two completions; a later record keeps them.
    data->Update("Timer", 1700000000);
    data->Update("@Play", 1);
    data->Update("@Hist", "0,T,2,5,1700000000,0,7");
    Own({"T_1_03", "T_2_01", "T_2_02"});
    main->RecordHistoryComplete();
    EXPECT_EQ(data->GetString("@HistCur"), "");
    const CardAlbumHistory complete{.cycle = 0,
                                    .theme = "T",
                                    .ownedCardCount = 5,
                                    .totalCardCount = 5,
                                    .endTime = 1700000000,
                                    .completeCount = 2,
                                    .bonusClaimed = "7"};
    EXPECT_EQ(main->GetHistoryList(), std::vector<CardAlbumHistory>{complete});
    main->RecordHistoryNewCard();
    main->History_Flush();
    EXPECT_EQ(main->GetHistoryList(), std::vector<CardAlbumHistory>{complete});
}

TEST_F(CardAlbumRules, AnOpeningRecordOfAnotherPackOrUnreadableIsDropped) {
    for (const char* text : {"capack9|T_1_01,1,0", "capack1|", "capack1|T_1_01", "|T_1_01,1,0"}) {
        data->Update("PendingOpen", text);
        EXPECT_FALSE(main->Draw().Open("capack1", 1, "test").Replayed) << text;
        main->Draw().Collected();
    }
    CardPackResult result;
    result.PackName = "capack1";
    result.CardIds = {"T_1_01", "bonus_x2"};
    result.NewMap = {{0, true}};
    result.DupMap = {{0, 0}};
    result.Bonus = {{1, BonusSlot{.Sprite = "bonus_x2", .Points = 6, .Star = 1, .FromSlot = -1}}};
    const std::string text = CardAlbumDraw::PendingOpen_Encode(result);
    EXPECT_EQ(text, "capack1|T_1_01,1,0/*bonus_x2,6,1,-1");
    const std::optional<CardPackResult> back = CardAlbumDraw::PendingOpen_Decode(text, "capack1");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Bonus.at(1), result.Bonus.at(1));
    EXPECT_TRUE(back->IsNew(0));

    // A record names its pack among those of its kind: only that pack replays it.
    result.Opening = "17.2";
    EXPECT_TRUE(CardAlbumDraw::PendingOpen_Encode(result).starts_with("capack1#17.2|T_1_01,1,0/"));
    const auto copies = [&] {
        int total = 0;
        for (const std::string& card : main->GetLoadedCardIDs()) total += main->GetCardCount(card);
        return total;
    };
    const int held = copies();
    const CardPackResult first = main->Draw().Open("capack1", 1, "test", "a");
    const CardPackResult again = main->Draw().Open("capack1", 1, "test", "a");
    EXPECT_TRUE(again.Replayed);
    EXPECT_EQ(again.CardIds, first.CardIds);
    EXPECT_FALSE(main->Draw().Open("capack1", 1, "test", "b").Replayed) << "another pack of the kind is drawn";
    EXPECT_EQ(copies(), held + 4) << "two packs, each granted once";
    EXPECT_FALSE(main->Draw().Open("capack1", 1, "test").Replayed) << "a pack with no name is not the named one";
}

}  // namespace

namespace {

TEST(CardAlbumThemes, TakeTurnsWeekByWeekAndARunKeepsItsTheme) {
    const std::vector<std::string> themes = {"Harbour", "Market"};
    constexpr int64_t kWeek = 7 * 86400, kMonday = uie_CardAlbum_Main::THEME_EPOCH;
    struct Case {
        int64_t runEnd;
        const char* theme;
    };
    for (const auto [runEnd, theme] : {Case{kMonday + kWeek, "Harbour"},
                                       {kMonday + 2 * kWeek, "Market"},
                                       {kMonday + 3 * kWeek, "Harbour"},
                                       {kMonday + 2 * kWeek - 13 * 3600, "Market"},
                                       {kMonday + 2 * kWeek + 14 * 3600, "Market"},
                                       {kMonday, "Market"},
                                       {kMonday - 5 * kWeek, "Harbour"}}) {
        EXPECT_EQ(uie_CardAlbum_Main::PickTheme(themes, runEnd), theme) << runEnd;
    }
    EXPECT_EQ(uie_CardAlbum_Main::PickTheme({"Solo"}, kMonday), "Solo");
}

// The calendar may name the next theme before the run ends: until the album loads it at a new cycle, the album is
// of the theme that it loaded, and its cards, rewards and sprites are named by that one.
TEST_F(CardAlbumRules, TheThemeIsTheLoadedOneUntilANewCycleLoadsTheNext) {
    Own({"T_1_01"});
    main->FallbackTheme = "T10";
    EXPECT_EQ(main->ScheduledTheme(), "T10");
    EXPECT_EQ(main->GetTheme(), "T");
    EXPECT_EQ(main->GetAllMiniAlbumIDs(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(main->GetCardCount("T_1_01"), 1);
    main->UIEvent_Reset(false);
    EXPECT_EQ(main->GetTheme(), "T10");
    EXPECT_EQ(main->ThemePrefix(), "T10_");
    EXPECT_EQ(main->GetLoadedCardIDs(), (std::vector<std::string>{"T10_1_01"}));
    EXPECT_EQ(main->GetAllMiniAlbumIDs(), (std::vector<std::string>{"1"}));
}

TEST_F(CardAlbumRules, AThemeIdThatReadsAsAPathIsNoTheme) {
    for (const char* id : {"../T", "T/..", "a/b", "a\\b", ".."}) {
        theme = id;
        Kill();
        EXPECT_EQ(main->GetTheme(), "") << id;
        EXPECT_TRUE(main->GetLoadedCardIDs().empty()) << id;
    }
    EXPECT_TRUE(uie_CardAlbum_Main::IsSafeThemeId("Harbour"));
}

}  // namespace

namespace {

TEST_F(CardAlbumRules, OpeningTheAlbumResumesAWaitingCompletionAndTheShopWaitsForIt) {
    std::vector<std::string> ceremoniesPlayed;
    main->PlayMiniAlbumCeremony = [&](const std::string& album, std::function<void()> done) {
        ceremoniesPlayed.push_back(album);
        done();
    };
    int shopsOpened = 0;
    main->OpenRecycleShop = [&] { ++shopsOpened; };
    Own({"T_1_01", "T_1_02", "T_1_03"});

    // The gauge asks for the shop while the finished mini album still waits for its ceremony.
    main->RecycleShop_RequestAutoOpen();
    EXPECT_EQ(shopsOpened, 0);
    EXPECT_TRUE(main->IsRecycleShopAutoOpenPending());

    main->CycleComplete_TryResume();
    EXPECT_EQ(ceremoniesPlayed, std::vector<std::string>{"1"}) << "the screen's opening starts the ceremony";
    main->CycleComplete_TryResume();
    EXPECT_EQ(ceremoniesPlayed.size(), 1u) << "not a second time while it pays";
    ASSERT_EQ(ceremonies.size(), 1u);
    ceremonies.front()();
    EXPECT_TRUE(main->IsAlbumRewarded("1"));
    EXPECT_EQ(shopsOpened, 0) << "the shop waits for the queue's idle moment";

    EXPECT_FALSE(main->OnRewardQueueIdle({}));
    EXPECT_EQ(shopsOpened, 1);
    EXPECT_FALSE(main->IsRecycleShopAutoOpenPending());
    EXPECT_FALSE(main->OnRewardQueueIdle({}));
    EXPECT_EQ(shopsOpened, 1) << "one request opens the shop once";

    main->RecycleShop_RequestAutoOpen();
    EXPECT_EQ(shopsOpened, 2) << "with nothing busy it opens at once";
    main->CycleComplete_TryResume();
    EXPECT_EQ(ceremoniesPlayed.size(), 1u) << "nothing left to resume";
}

}  // namespace

namespace {

TEST_F(CardAlbumRules, DeveloperOperationsActOnlyInTestModeWhileTheAlbumPlays) {
    tables.Set("uie_cardAlbum_CardGrade", Json::Parse(R"({
        "g1": {"star": 1, "rpoint": 3}, "g2": {"star": 2, "rpoint": 0}})"));
    Kill();
    Own({"T_1_01"});
    const auto untouched = [&](const char* why) {
        main->Test_CompleteAll();
        main->Test_AddBonusCards();
        main->Test_FinishEvent();
        EXPECT_EQ(main->GetCards()->Count(), 1) << why;
        EXPECT_EQ(main->BonusCardCount(), 0) << why;
        EXPECT_TRUE(paid.empty()) << why;
    };
    main->SetState(nvUIEventState::Play);
    untouched("without the event centre");
    const Ref<nvUIEventCenter> centre = Make<nvUIEventCenter>();
    ASSERT_EQ(nvUIEventCenter::inst(), centre);
    untouched("outside test mode");
    centre->SetDeviceTestMode(true);
    main->SetState(nvUIEventState::Start);
    untouched("before the album plays");
    main->SetState(nvUIEventState::Play);

    // Ten bonus cards of a grade each press; a grade whose draw gives nothing gives none.
    main->Test_AddBonusCards();
    EXPECT_EQ(data->GetString("BonusCards"), "bonus_x1_lv1=10");
    EXPECT_EQ(main->BonusCardPoint(), 30);

    // Every card, every mini album counted as paid without its prize, and the album's own prize once.
    main->Test_CompleteAll();
    EXPECT_EQ(main->GetCards()->Count(), 5);
    EXPECT_TRUE(main->IsAlbumRewarded("1") && main->IsAlbumRewarded("2"));
    EXPECT_EQ(paid, std::vector<std::string>{"finalreward:diamondx5"});
    main->Test_CompleteAll();
    EXPECT_EQ(paid.size(), 1u) << "a second press while the prize shows pays nothing more";
    ASSERT_EQ(ceremonies.size(), 1u);
    ceremonies.front()();
    EXPECT_TRUE(main->IsFinalRewarded());
    EXPECT_EQ(main->GetIntDB(EventKey::FinishReward), 1);
    main->Test_CompleteAll();
    EXPECT_EQ(paid.size(), 1u) << "once paid, the album's prize is not paid again";
    centre->SetEnabled(false);
    centre->GetNode()->Destroy();
    RunFrames();
    ASSERT_FALSE(nvUIEventCenter::inst());
    Kill();
    EXPECT_FALSE(main->OnRewardQueueIdle({}));
    EXPECT_EQ(paid.size(), 1u) << "after a restart nothing is due: the mini albums were never paid";
}

}  // namespace

namespace {

TEST_F(CardAlbumRules, AThemeBringsItsOwnCardBackAndTheGenericPicturesStandInForTheRest) {
    RegisterTestAtlas("album-backs-test", {"card_back", "card_mask", "T_card_back"});
    EXPECT_EQ(main->GetCardBack()->name, "T_card_back");
    EXPECT_EQ(main->GetCardMask()->name, "card_mask") << "the theme brings no mask of its own";
    EXPECT_EQ(main->GetCardBack()->name, "T_card_back") << "kept for the theme";
    main->FallbackTheme = "T10";
    main->UIEvent_Reset(false);
    ASSERT_EQ(main->GetTheme(), "T10");
    EXPECT_EQ(main->GetCardBack()->name, "card_back") << "a new theme looks again";
    theme = "../T";
    Kill();
    EXPECT_EQ(main->GetCardBack()->name, "card_back") << "a theme id that reads as a path brings nothing";
}

}  // namespace

namespace {

// The small readings of the tables, each as the album's rules take it.
TEST_F(CardAlbumRules, ReadsTheThemeRowsOddValuesByTheirDefaults) {
    for (const auto& [xbonus, multiplier] :
         std::vector<std::pair<const char*, int>>{{"1", 1}, {"0", 1}, {"-3", 1}, {"abc", 1}, {"", 1}, {" 3 ", 3}}) {
        tables.Set("uie_cardAlbum", Json::Parse(fmt::format(R"({{"T": {{"xbonus": "{}"}}}})", xbonus)));
        data->Update(EventKey::RunPlays, 9);
        data->Save();
        Kill();
        EXPECT_EQ(main->GetFinalRewardMultiplier(), multiplier) << xbonus;
    }
    const CardAlbumItems bonus = uie_CardAlbum_Main::ReadStartBonus(Json::Parse(R"({"start_bonus": []})"));
    ASSERT_EQ(bonus.size(), 1u);
    EXPECT_EQ(bonus[0]->ToString(), "capack2_03");
    EXPECT_EQ(bonus[0]->xNum.AsInt(), 1);
    EXPECT_EQ(main->Packs()->GetRateTableKey("capack1"), "CardPack_N_1");
    EXPECT_EQ(main->Packs()->GetRateTableKey("nopack"), "CardPack_N_1");

    Color bare, hashed;
    EXPECT_TRUE(CardAlbumRead::TryParseHtmlCol(Json("ff8000"), bare));
    EXPECT_TRUE(CardAlbumRead::TryParseHtmlCol(Json(" #ff8000 "), hashed));
    EXPECT_EQ(bare, hashed);
    EXPECT_FALSE(CardAlbumRead::TryParseHtmlCol(Json("f"), bare));
    EXPECT_FALSE(CardAlbumRead::TryParseHtmlCol(Json(), bare));
}

TEST_F(CardAlbumRules, AGradeCodeNoRowCarriesTakesEveryRow) {
    tables.Set("uie_cardAlbum", Json::Parse(R"({"T": {"cardGrade": "nosuch"}})"));
    tables.Set("uie_cardAlbum_CardGrade", Json::Parse(R"({"g1": {"code": "a", "star": 1, "rpoint": 3},
        "g2": {"code": "b", "star": 2, "rpoint": 4}})"));
    Kill();
    EXPECT_EQ(main->Grades()->GetRecyclePointByStar(2), 4);
    EXPECT_EQ(main->Grades()->GetFrameByStar(5), "frame_normal");
    EXPECT_EQ(main->Grades()->GetPityByStar(5), 0);
}

TEST_F(CardAlbumRules, StarListEntriesWithoutAGradeNumberGiveOneStar) {
    tables.Set("uie_cardAlbum_StarRate",
               Json::Parse(R"({"s1": {"starRate": [["star0", 1], ["star1", 1], ["star", 1], ["star5", 9]]}})"));
    Kill();
    EXPECT_EQ(main->GetCardStar("T_1_01"), 1);
    EXPECT_EQ(main->GetCardStar("T_1_02"), 1);
    EXPECT_EQ(main->GetCardStar("T_1_03"), 1);
    EXPECT_EQ(main->GetCardStar("T_2_01"), 1) << "another mini album's number has no list";
}

TEST_F(CardAlbumRules, OlderSavesAreRepairedAtStartUp) {
    Own({"T_1_01"});
    data->Update("@2_01", 2);
    data->Update("@9_99", 4);
    data->Update("NewCards", "@1_01,@2,T_2");
    data->Save();
    Kill();
    EXPECT_EQ(main->GetCardCount("T_2_01"), 2);
    EXPECT_FALSE(data->IsExistItem("@2_01"));
    EXPECT_FALSE(data->IsExistItem("@9_99")) << "a key of a card the theme lacks is only removed";
    EXPECT_EQ(main->GetCardCount("T_9_99"), 0);
    EXPECT_TRUE(main->IsCardNew("T_1_01"));
    EXPECT_FALSE(main->IsCardNew("T_2")) << "a mini-album mark of an older save";
    EXPECT_EQ(data->GetString("NewCards"), "@1_01");
}

TEST_F(CardAlbumRules, PlansPayExactChangeFromTheLargestPiecesFirst) {
    tables.Set("uie_cardAlbum_CardGrade", Json::Parse(R"({"g1": {"star": 1, "rpoint": 1}})"));
    Kill();
    // Bonus cards worth 5 (two held, "b5" and "a5" of equal worth) and spare copies worth 1.
    Own({"T_1_01", "T_1_01", "T_1_01", "T_1_01", "T_1_02", "T_1_02", "T_1_03"});
    main->AddBonusCard("b5", 1, 1);
    main->AddBonusCard("a5", 1, 1);
    ReclaimPlan plan = main->PlanReclaim(7);
    EXPECT_EQ(plan.Stars, 7);
    ASSERT_EQ(plan.Bonus.size(), 1u);
    EXPECT_EQ(plan.Bonus[0].Key, "a5_lv1") << "equal worth goes in the order of the keys";
    ASSERT_EQ(plan.Cards.size(), 1u);
    EXPECT_EQ(plan.Cards[0].Key, "T_1_01");
    EXPECT_EQ(plan.Cards[0].Count, 2);
    plan = main->PlanReclaim(14);
    EXPECT_EQ(plan.Stars, 14) << "three spare copies, one of them of the card held twice";
    EXPECT_EQ(plan.CardCount, 6);
    EXPECT_EQ(main->ApplyReclaim(&plan), 14);
    EXPECT_EQ(main->GetCardCount("T_1_01"), 1) << "the last copy is never given up";
    EXPECT_EQ(main->GetCardCount("T_1_02"), 1);
    EXPECT_EQ(main->BonusCardCount(), 0);
    plan = main->PlanReclaim(1);
    EXPECT_EQ(plan.Stars, 0) << "nothing is left to give";

    std::string sprite;
    int star = 0;
    EXPECT_FALSE(uie_CardAlbum_Main::TryParseBonusCardKey("_lv3", sprite, star));
    EXPECT_FALSE(uie_CardAlbum_Main::TryParseBonusCardKey("b2_lv0", sprite, star));
    EXPECT_FALSE(uie_CardAlbum_Main::TryParseBonusCardKey("b2_lvx", sprite, star));
    ASSERT_TRUE(uie_CardAlbum_Main::TryParseBonusCardKey("b_lv2_lv3", sprite, star));
    EXPECT_EQ(sprite, "b_lv2");
    EXPECT_EQ(star, 3);
}

TEST_F(CardAlbumRules, TheCycleDrawReadsBackAndFinalRewardsMultiply) {
    data->Update(main->CycleDrawKey(), "gold:0,-,bad,:4,gem:2,gold:3");
    const CardAlbumItems items = main->CycleDraw_GetMerged();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->ToString(), "gold");
    EXPECT_EQ(items[0]->xNum.AsInt(), 4) << "a count of 0 reads as 1";
    EXPECT_EQ(items[1]->xNum.AsInt(), 2);
    data->Update(main->CycleDrawKey(), "-");
    EXPECT_TRUE(main->CycleDraw_GetItems().empty());

    data->Update(EventKey::RunPlays, 2);
    const CardAlbumItems tripled =
        main->MultiplyFinalRewards(CardAlbumRead::Items(Json::Parse(R"({"r": [["gold", 1], ["gem", 5]]})"), "r"));
    ASSERT_EQ(tripled.size(), 2u);
    EXPECT_EQ(tripled[0]->xNum.AsInt(), 3);
    EXPECT_EQ(tripled[1]->xNum.AsInt(), 15);
}

TEST_F(CardAlbumRules, HistoryRowsReadMergeAndJoinTheirClaimedLists) {
    const auto five = uie_CardAlbum_Main::History_Parse("3,T,10,40,100");
    ASSERT_TRUE(five);
    EXPECT_EQ(five->completeCount, 0);
    EXPECT_EQ(uie_CardAlbum_Main::History_Format(*five), "3,T,10,40,100,0,");
    for (const char* bad : {"", "3,T,10,40", "x,T,1,2,3", "3,T,1,2,-1", "3,T,1,2,4102444801"})
        EXPECT_FALSE(uie_CardAlbum_Main::History_Parse(bad)) << bad;
    EXPECT_EQ(uie_CardAlbum_Main::History_Parse("3,T,1,2,4102444800,-2")->completeCount, 0);
    EXPECT_EQ(uie_CardAlbum_Main::History_UnionClaimed("3.1", "2.3.x.-4"), "1.2.3");

    data->Update("@Hist", "3,T,40,40,100|4,T,25,40,100|5,U,1,40,0|6,U,2,40,0");
    const std::vector<CardAlbumHistory> list = main->GetHistoryList();
    ASSERT_EQ(list.size(), 3u) << "rows without an end time never merge";
    EXPECT_EQ(list[2].cycle, 4);
    EXPECT_EQ(list[2].ownedCardCount, 40) << "a complete row stays complete";
}

}  // namespace

namespace {

TEST_F(CardAlbumRules, ACardDrawnTwiceInOnePackIsNewOnceAndThenACopy) {
    const CardPackResult result = main->Draw().Open("capack1", 1, "test");
    ASSERT_EQ(result.CardIds.size(), 2u);
    ASSERT_EQ(result.CardIds[0], result.CardIds[1]) << "the first eligible card, twice";
    EXPECT_EQ(data->GetString("PendingOpen"), "capack1|T_1_01,1,0/T_1_01,0,1");
    Kill();
    EXPECT_EQ(main->GetCardCount("T_1_01"), 2) << "the record and the grant were saved together";
    EXPECT_TRUE(main->Draw().Open("capack1", 1, "test").Replayed);
    EXPECT_EQ(main->GetCardCount("T_1_01"), 2);
}

}  // namespace

namespace {

// The start bonus is paid once an event: a repeat of the event keeps its mark, a new event clears it.
TEST_F(CardAlbumRules, ARepeatOfTheEventDoesNotPayTheStartBonusAgain) {
    data->Update("@StartBonusDone", 1);
    main->UIEvent_Reset(true);
    EXPECT_EQ(data->GetInt("@StartBonusDone"), 1) << "a repeat";
    main->UIEvent_Reset(false);
    EXPECT_EQ(data->GetInt("@StartBonusDone"), 0) << "a new event";
}

// An event that ends with its cycle unfinished reports how far the cycle came, once, when it finishes.
TEST_F(CardAlbumRules, TheEndOfAnUnfinishedCycleIsLoggedOnceAsTheEventFinishes) {
    Own({"T_1_01"});
    main->HandleAction(nvUIEventAction::Finish, {});
    EXPECT_EQ(data->GetInt("EndLogSent"), 1);
    Kill();
    EXPECT_EQ(data->GetInt("EndLogSent"), 1) << "saved";
}

}  // namespace

namespace {

TEST(CardAlbumJokerClock, AJokerDueThisSecondHasExpiredAndJokersDueTogetherKeepTheirBoxOrder) {
    using Entry = uie_CardAlbum_Main::JokerEntry;
    std::vector<Entry> expired, alive;
    uie_CardAlbum_Main::Joker_SplitExpired({{2, "p", 0, 100}, {0, "p", 0, 101}, {1, "p", 0, 100}, {3, "p", 0, 90}}, 100,
                                           expired, alive);
    std::vector<int> order;
    for (const Entry& entry : expired) order.push_back(entry.Index);
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(alive.size(), 1u);
    EXPECT_EQ(alive[0].Index, 0);
}

}  // namespace
