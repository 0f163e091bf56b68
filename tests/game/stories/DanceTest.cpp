#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "driver/Driver.h"
#include "engine/animation/Rig.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Stage.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/events/dance/DanceParty.h"
#include "game/events/dance/DanceSave.h"
#include "game/events/dance/mgDanceTimeEvent.h"
#include "game/events/dance/uiDanceParty.h"
#include "game/events/dance/ui_DanceEnd.h"
#include "game/events/dance/ui_DanceTimeEvent.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/town/guests/GuestAction.h"
#include "game/town/uiLobby/uiLobby.h"

namespace {

class Dance : public testing::Test {
protected:
    Dance() { driver.Run("skip-intro"); }

    /// On floor 4, where the missions are 15, 45 and 90 notes.
    void StartEvent() { driver.Run("level 9\ncheck-dance\ntap CollectEvent2Start/Start\nwait 1"); }
    mgDanceTimeEvent& Icon() { return *Main::MergeUI()->DanceTimeEvent; }

    Driver driver;
};

TEST_F(Dance, StartsAtItsLevelOnAFreeBoardAndAsksUntilItIsAccepted) {
    driver.Run("level 8\ncheck-dance");
    EXPECT_EQ(DanceSave::State(), EventState::None);
    driver.Run("level 9\nopen DanceTimeEventEnd\ncheck-dance");
    EXPECT_EQ(DanceSave::State(), EventState::None);
    driver.Run("back\ncheck-dance\nback");
    EXPECT_EQ(DanceSave::State(), EventState::Ready);
    EXPECT_FALSE(Icon().IsActiveEvent());
    driver.Run("check-dance\ntap CollectEvent2Start/Start");
    EXPECT_EQ(DanceSave::State(), EventState::Play);
    EXPECT_TRUE(Icon().IsActiveEvent());
}

TEST_F(Dance, NotesClimbTheLadderAndMarkWhatIsUnclaimed) {
    StartEvent();
    struct Case {
        int notes;
        const char* text;
        bool pending, full;
    };
    for (const Case& step : {Case{14, "14/15", false, false}, {15, "15/45", true, false}, {200, "90/90", true, true}}) {
        DanceSave::Event().Update("Num", step.notes - 1);
        driver.Run(fmt::format("dance-notes 1\nexpect-text DanceTimeIcon/count {}", step.text));
        EXPECT_EQ(Icon().HasPendingReward(), step.pending) << step.notes;
        EXPECT_EQ(Icon().IsMaxLevel(), step.full) << step.notes;
    }
    driver.Run("open DanceTimeEvent");
    for (int level = 0; level < 3; ++level) {
        EXPECT_EQ(DanceSave::State(), EventState::Play);
        Main::GetUI<ui_DanceTimeEvent>("DanceTimeEvent")->SetReward(level);
    }
    EXPECT_FALSE(Icon().HasPendingReward());
    EXPECT_EQ(DanceSave::State(), EventState::End);
}

TEST_F(Dance, ItsWindowsButtonLeavesTheTownForTheBoardThroughTheScreensTransition) {
    StartEvent();
    driver.Run("town\nwait 2\ndismiss-popups\nopen DanceTimeEvent\nwait 1\ntap DanceTimeEvent/play\nwait 0.1");
    EXPECT_FALSE(Main::IsUIVisible("DanceTimeEvent"));
    EXPECT_TRUE(Main::IsLobby()) << "the town fades out first";
    driver.Run("wait-for Merge 5");
    EXPECT_FALSE(Main::IsLobby());
}

TEST_F(Dance, EndsWithItsTimeAndComesBackEmptyTheNextDay) {
    StartEvent();
    driver.Run("dance-notes 20\naway 10900\ncheck-dance\ndance-notes 1\ntap DanceTimeEventEnd/OK\nwait 1\ncheck-dance");
    EXPECT_EQ(DanceSave::State(), EventState::Wait);
    EXPECT_FALSE(Icon().IsActiveEvent());
    driver.Run("away 86400\ncheck-dance");
    EXPECT_EQ(DanceSave::Notes(), 0);
}

TEST_F(Dance, OnlyUnlockedRegularsOfBuiltFloorsBringPresents) {
    driver.Run("level 9");
    Player& player = *Player::inst();
    for (const int guest : {1, 3, 9}) player.CheckMergeFlag("make", "guest", guest);
    Main::GetUI<uiDanceParty>("DanceParty")->RewardItems();

    int presents = 0;
    for (const auto& [key, guests] : player.GetDanceRewards()) presents += guests;
    EXPECT_EQ(presents, 2);
    for (const int guest : {1, 2, 3, 9})
        EXPECT_EQ(player.GetRCItems(guest)->Count(), guest == 1 || guest == 3 ? 1 : 0) << guest;
}

TEST_F(Dance, TheEndOfAPartyPromisesPresentsOnlyOnceThereAreRegulars) {
    driver.Run("level 9");
    const auto draw = Main::GetUI<uiDanceParty>("DanceParty");
    const auto end = Main::GetUI<ui_DanceEnd>("EndDanceParty");
    struct Case {
        int regulars;
        bool drawn, rule;
    };
    // The day's second free party draws nothing: the rule, shown as before, says why.
    for (const Case& party : {Case{0, true, false}, {2, true, true}, {2, false, true}}) {
        if (party.regulars) driver.Run(fmt::format("regulars {}", party.regulars));
        party.drawn ? draw->RewardItems() : draw->ClearRewards();
        end->hide();
        end->Open();
        EXPECT_EQ(end->GetNode()->FindDeep("about")->ActiveSelf(), party.rule) << party.regulars << party.drawn;
        EXPECT_EQ(end->GetNode()->FindDeep("none")->ActiveSelf(), !party.rule) << party.regulars << party.drawn;
    }
}

TEST_F(Dance, AClaimThrowsAPartyThatCannotBeStoppedAtFirst) {
    StartEvent();
    driver.Run(
        "regulars 2\ndance-notes 15\ntap DanceTimeIcon\ntap DanceTimeEvent/claim\nwait-for PlayingDanceParty 10");
    EXPECT_TRUE(DanceSave::IsClaimed(0));
    driver.Run("wait 5\nback");
    EXPECT_EQ(Stage::System<Audio>().Music(), "dance");
    EXPECT_TRUE(Main::IsUIVisible("PlayingDanceParty"));
    // The disc jockey's booth stands in the bakery in the manager's place, who is back after the party.
    EXPECT_FALSE(driver.FindAll("f1/stage").empty());
    EXPECT_TRUE(driver.FindAll("f1/ShopManager").empty());

    const auto stage = Main::LobbyUI()->GetComponentInChildren<DanceParty>();
    for (const char* odd : {"DJ:dialogue,99", "DJ:dialogue", "DJ", "X:y"}) stage->OnEventAction(odd);
    driver.Run("wait 4\nback\nwait-for EndDanceParty/OK");
    // A regular who danced hands the party's present over at once; one who did not keeps it for the next visit.
    bool danced = false;
    for (const Ref<Node>& quay : driver.FindAll("Quay"))
        for (const Ref<GuestAction>& guest : quay->GetComponentsInChildren<GuestAction>())
            danced |= guest->GetRegularCustomerNo() == 1;
    driver.Run("tap EndDanceParty/OK\nwait-for DanceTimeEvent 3");
    EXPECT_EQ(Player::inst()->GetRCItems(1)->Count(), danced ? 0 : 1);
    EXPECT_TRUE(driver.FindAll("f1/stage").empty());
    EXPECT_FALSE(driver.FindAll("f1/ShopManager").empty());
}

/// Where the quay's guests stand that can be seen, in the quay's own units.
std::vector<Vec2> SeenOnTheQuay(const Driver& driver) {
    std::vector<Vec2> seen;
    for (const Ref<Node>& figure : driver.FindAll("Quay/figure")) {
        const Ref<Rig> rig = figure->GetComponent<Rig>();
        if (rig && rig->Alpha() > 0) seen.push_back(figure->Parent()->LocalPosition());
    }
    return seen;
}

/// Two figures hide one another when they stand nearer than a figure's width and less than its height apart.
int Overlaps(const std::vector<Vec2>& seen) {
    int overlaps = 0;
    for (size_t a = 0; a < seen.size(); ++a)
        for (size_t b = a + 1; b < seen.size(); ++b)
            overlaps += std::abs(seen[a].x - seen[b].x) < 70 && std::abs(seen[a].y - seen[b].y) < 110;
    return overlaps;
}

TEST_F(Dance, NoGuestHidesAnotherAtThePartyAndPassersByComeBackAfterIt) {
    StartEvent();
    driver.Run(
        "regulars 4\ndance-notes 15\ntap DanceTimeIcon\ntap DanceTimeEvent/claim\nwait-for PlayingDanceParty 10");
    for (int step = 0; step < 16; ++step) {
        EXPECT_EQ(Overlaps(SeenOnTheQuay(driver)), 0) << "after " << step * 0.5 << " s";
        driver.Run("wait 0.5");
    }
    const size_t dancers = SeenOnTheQuay(driver).size();
    EXPECT_GE(dancers, 4u);
    driver.Run("wait 6\ntap PlayingDanceParty/Stop\nwait-for EndDanceParty/OK 10\ntap EndDanceParty/OK\nwait 10");
    EXPECT_FALSE(SeenOnTheQuay(driver).empty());
}

// The quay has a place for ten guests, and the floors above the tenth share them: over a few parties the regulars of
// the upper floors dance too and hand their presents over, and those of the lower ones still do.
TEST_F(Dance, TheRegularsOfTwentyFloorsTakeTurnsToDance) {
    driver.Run("set ShopLv_floor 21\nset ShopLv_step 1\nset ShopLv_exp 0\nstaff 20\nregulars 20\ntown\nwait 3");
    Player& player = *Player::inst();
    std::set<int> danced, handed;
    for (int party = 0; party < 6; ++party) {
        Main::GetUI<uiDanceParty>("DanceParty")->RewardItems();
        Main::LobbyUI()->PlayDanceTime(nullptr);
        driver.Run("wait-for PlayingDanceParty 10\nwait 8");
        std::map<int, int> presents;
        for (const Ref<Node>& quay : driver.FindAll("Quay"))
            for (const Ref<GuestAction>& guest : quay->GetComponentsInChildren<GuestAction>())
                if (const int regular = guest->GetRegularCustomerNo(); regular != 0) {
                    danced.insert(regular);
                    if (player.GetDanceRCRewards().Contains(regular))
                        presents[regular] = player.GetRCItems(regular)->Count();
                }
        driver.Run("tap PlayingDanceParty/Stop\nwait-for EndDanceParty/OK 10\ntap EndDanceParty/OK\nwait 40");
        // A dancer hands the party's present over as it ends.
        for (const auto& [regular, count] : presents) {
            handed.insert(regular);
            EXPECT_EQ(player.GetRCItems(regular)->Count(), count - 1) << "regular " << regular << ", party " << party;
        }
    }
    EXPECT_TRUE(std::ranges::any_of(handed, [](int guest) { return guest > 10; }));
    EXPECT_GT(std::ranges::count_if(danced, [](int guest) { return guest > 10; }), 0) << danced.size();
    EXPECT_GT(std::ranges::count_if(danced, [](int guest) { return guest <= 10; }), 0) << danced.size();
}

}  // namespace
