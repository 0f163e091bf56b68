#include <algorithm>
#include <array>
#include <functional>
#include <map>

#include "TownTest.h"
#include "driver/LookRules.h"
#include "engine/animation/Rig.h"
#include "engine/audio/Audio.h"
#include "engine/render/Effects.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/language/nvLangMng.h"
#include "game/town/Floors.h"
#include "game/town/backdrop/CloudMove.h"
#include "game/town/floors/TimedReward.h"
#include "game/town/floors/TimedRewardBubbles.h"
#include "game/town/guests/GuestAction.h"
#include "game/town/managers/btnShopManager.h"
#include "game/town/story/dialogueAutoResize.h"
#include "game/town/uiLobby/uiLobby.h"
#include "game/town/ui_ItemDetail.h"
#include "game/town/upgrades/ShopUpgrade.h"

namespace {

using Staff = TownTest;

TEST_F(Staff, HiringCostsDiamondsAboveTheFreeFloorsAndStartsTheRewards) {
    Visit("level 7\nset M_Diamond 12");
    const auto guests = [] { return Town().GetShopNo("f2")->GetComponentsInChildren<GuestAction>().size(); };
    EXPECT_EQ(guests(), 1u);
    EXPECT_FALSE(Shows("f2/Energy"));

    driver.Run("tap f2/Hire\ntap Employ\nwait 1");
    EXPECT_EQ(Me().Diamond(), 12);
    EXPECT_EQ(guests(), 3u);
    EXPECT_TRUE(Shows("f2/Energy/help") && Shows("f2/Gold/help"));

    driver.Run("tap Lift\nwait 2\ntap f3/Hire\ntap Employ\nwait 1\ntap f4/Hire\ntap Employ");
    EXPECT_EQ(Me().Diamond(), 2);
    EXPECT_EQ(Me().Manager_GetLevel("f3"), 1);
    EXPECT_EQ(Me().Manager_GetLevel("f4"), 0);
}

// A shine takes a draw call of its own.
TEST_F(Staff, TheReadyBubblesOfFourFloorsInARowNeverShineTogether) {
    Visit("set ShopLv_floor 11\nset ShopLv_step 1\nstaff 10\nwait 3");
    std::vector<std::pair<int, Ref<ShineEffect>>> shines;
    for (int floor = 1; floor <= 10; ++floor) {
        for (const Ref<ShineEffect>& shine :
             Town().GetShopNo(Format("f{0}", floor))->GetComponentsInChildren<ShineEffect>(Inactive::Include))
            shines.emplace_back(floor, shine);
    }
    ASSERT_EQ(shines.size(), 20u);
    // Up and down the tower, so that floors are hidden and shown again.
    Node& tower = *Town().GetShopGroup();
    const float reach = tower.Size().y - 1280;
    int seen = 0;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        const float way = std::fmod(static_cast<float>(frame) * 7, 2 * reach);
        tower.SetAnchoredPosition({0, std::abs(way - reach) - reach});
        driver.Step();
        std::array<int, 11> shining{};
        for (const auto& [floor, shine] : shines) {
            if (shine->IsActiveAndEnabled() && shine->EffectFactor > 0 && shine->EffectFactor < 1) ++shining[floor];
        }
        for (int lowest = 1; lowest + 3 <= 10; ++lowest) {
            const int together = shining[lowest] + shining[lowest + 1] + shining[lowest + 2] + shining[lowest + 3];
            ASSERT_LE(together, 1) << "frame " << frame << " floors " << lowest << " to " << lowest + 3;
        }
        seen += std::ranges::count_if(shining, [](int n) { return n > 0; });
    }
    EXPECT_GT(seen, 60);
}

// A floor's bubbles count only while it shows: what became of the reward meanwhile shows from the frame in which the
// floor comes back into view, as the store has it then.
TEST_F(Staff, ABubbleShowsItsRewardAsItStandsNowWhenItsFloorComesBackIntoView) {
    Visit("set ShopLv_floor 6\nset ShopLv_step 1\nstaff 5\nwait 3");
    driver.Run("tap f1/Energy/take\nwait 1");
    Node& tower = *Town().GetShopGroup();
    const Ref<Node> floor = Town().GetShopNo("f1");
    const auto scroll = [&](bool away) {
        tower.SetAnchoredPosition({0, away ? 1280 - tower.Size().y : 0});
        driver.Step();
        ASSERT_EQ(floor->ActiveSelf(), !away);
    };
    const auto time = [&] { return driver.FindAll("f1/Energy/time").at(0)->GetComponentInChildren<Label>()->Text(); };
    const TimedReward energy = TimedReward::Energy("f1");
    const std::string startKey = "Shop_f1ERSTime";

    struct Case {
        const char* what;
        std::function<void()> meanwhile;
        bool ready;
    };
    const std::vector<Case> cases = {
        {"ripened", [&] { Player::DB2->SetLong(startKey, 0); }, true},
        {"stayed ripe", [&] { driver.Wait(2); }, true},
        {"collected elsewhere", [&] { Player::DB2->SetLong(startKey, nvDateTime::GetUnixTimeStamp()); }, false},
        {"ran on", [&] { driver.Wait(5); }, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        scroll(true);
        test.meanwhile();
        scroll(false);
        EXPECT_EQ(Shows("f1/Energy/help"), test.ready);
        EXPECT_EQ(Shows("f1/Energy/wait"), !test.ready);
        EXPECT_EQ(driver.FindAll("f1/Energy/take").at(0)->GetComponent<Button>()->IsInteractable(), test.ready);
        if (!test.ready)
            EXPECT_EQ(time(), nvDateTime::SecToTime(static_cast<double>(energy.Remaining(nvDateTime::Now()))));
    }
}

// Near an edge of the screen a bubble slides along to stay whole, and its tail still points at the speaker.
TEST_F(Staff, ABubbleAtTheEdgeStaysOnTheScreen) {
    const Ref<Node> speaker =
        Screens::InstantiateText(R"(<Node size="0" pos="-300 0"><TownBubble id="speech"/></Node>)");
    const Ref<dialogueAutoResize> bubble = speaker->GetComponentInChildren<dialogueAutoResize>(Inactive::Include);
    bubble->Open("Is the tower taller today, or is it me?", 0.1f);
    driver.Wait(0.5);
    const Rect box = bubble->GetNode()->Find("bubble")->CanvasBounds();
    const float left = -Stage::Current().CanvasSize().x / 2;
    EXPECT_GE(box.x, left);
    EXPECT_NEAR(bubble->GetNode()->Find("bubble/tail")->CanvasBounds().Center().x, -300, 1);
    speaker->DestroyNow();
}

TEST_F(Staff, GuestsSpeakOnlyWhereTheirBubbleCoversNoOtherBubbleNorTheirOwnMark) {
    Visit("set ShopLv_floor 11\nset ShopLv_step 1\nstaff 10\nwait 3");
    int spoken = 0;
    for (int second = 0; second < 90; ++second) {
        driver.Wait(1);
        std::vector<Rect> bubbles;
        for (const Ref<GuestAction>& guest : Town().GetShopGroup()->GetComponentsInChildren<GuestAction>()) {
            const Ref<Node> bubble = guest->GetNode()->Find("speech/bubble");
            if (!bubble || !bubble->ActiveInHierarchy()) continue;
            const Ref<Node> mark = guest->GetNode()->Find("Reward");
            ASSERT_FALSE(mark && mark->ActiveInHierarchy()) << second;
            bubbles.push_back(bubble->CanvasBounds());
        }
        spoken += static_cast<int>(bubbles.size());
        for (std::size_t i = 0; i < bubbles.size(); ++i) {
            for (std::size_t j = i + 1; j < bubbles.size(); ++j)
                ASSERT_FALSE(bubbles[i].Overlaps(bubbles[j])) << second;
        }
    }
    EXPECT_GT(spoken, 30);
}

// The guests of the upper floors, with their managers and regulars, speak about as much as those of the first ten: each
// floor in view for two minutes, its bubbles' seconds summed over floors 11 to 20 and over 1 to 10.
TEST_F(Staff, TheGuestsOfTheUpperFloorsSpeakAsMuchAsThoseBelow) {
    Visit("set ShopLv_floor 21\nset ShopLv_step 1\nstaff 20\nwait 3");
    Node& tower = *Town().GetShopGroup();
    std::array<double, 2> spoken{};
    for (int floor = 1; floor <= 20; ++floor) {
        const Ref<Node> shop = Town().GetShopNo(Floors::Id(floor));
        tower.SetAnchoredPosition({0, std::min(0.f, 450 - shop->LocalPosition().y)});
        driver.Wait(5);
        ASSERT_TRUE(shop->ActiveInHierarchy()) << floor;
        for (int frame = 0; frame < 60 * 120; ++frame) {
            driver.Step();
            for (const Ref<GuestAction>& guest : shop->GetComponentsInChildren<GuestAction>()) {
                const Ref<Node> bubble = guest->GetNode()->Find("speech/bubble");
                if (bubble && bubble->ActiveInHierarchy()) spoken[floor > 10] += 1.0 / 60;
            }
        }
    }
    EXPECT_GT(spoken[0], 100) << "the first ten floors' guests speak";
    EXPECT_GE(spoken[1] / spoken[0], 0.8) << spoken[1] << " against " << spoken[0];
}

// A reward mark that the player may tap never stands over a guest's speech bubble, where it would hide part of the
// text: over two minutes of a quay of regulars with presents, who walk past those who speak, and of floors whose
// managers' and energy bubbles show beside the guests, a bubble slides along to leave a floor's reward bubble
// uncovered, one that a regular's mark comes over closes, and no frame shows a mark over an open bubble.
TEST_F(Staff, ASpeechBubbleGivesWayToARewardMark) {
    Visit("set ShopLv_floor 13\nset ShopLv_step 1\nset ShopLv_exp 0\nstaff 12");
    for (int guest = 1; guest <= 12; ++guest) Me().AddRCItem(guest, nvEncryptItem::Make("gold", 25));
    driver.Run("town\nwait 1");
    std::vector<Ref<Node>> floorMarks;
    for (const Ref<TimedRewardBubble>& bubble :
         Town().GetShopGroup()->GetComponentsInChildren<TimedRewardBubble>(Inactive::Include))
        floorMarks.push_back(bubble->GetNode());
    std::vector<std::string> faults;
    // The bubbles open in the frame before, and where they stood.
    std::map<const Node*, Rect> open;
    int spoken = 0, slid = 0;
    const float edge = Stage::Current().CanvasSize().x / 2 - 12;
    for (int frame = 0; frame < 120 * 60 && faults.empty(); ++frame) {
        driver.Step();
        std::vector<std::pair<const Node*, Rect>> marks;
        for (const Ref<Node>& mark : floorMarks)
            if (mark->ActiveInHierarchy()) marks.emplace_back(mark.Get(), mark->CanvasBounds());
        std::map<const Node*, Rect> bubbles;
        for (const Ref<GuestAction>& guest : Town().GetShopGroup()->GetComponentsInChildren<GuestAction>()) {
            const Ref<Node> mark = guest->GetNode()->Find("Reward"), bubble = guest->GetNode()->Find("speech/bubble");
            if (mark && mark->ActiveInHierarchy() && mark->Scale().y > 0)
                marks.emplace_back(mark.Get(), mark->CanvasBounds());
            if (bubble && bubble->ActiveInHierarchy() && bubble->CanvasBounds().height > 1) {
                const Rect box = bubble->CanvasBounds();
                bubbles.emplace(bubble.Get(), box);
                // Slid along away from the screen's edges.
                if (std::abs(bubble->AnchoredPosition().x) > 1 && box.x > -edge && box.Max().x < edge) ++slid;
            }
        }
        for (const auto& [bubble, box] : bubbles)
            for (const auto& [mark, at] : marks)
                if (box.Overlaps(at))
                    faults.push_back(Format("{0}: {1} over {2}", frame, mark->Path(), bubble->Path()));
        for (const auto& [bubble, box] : open) spoken += bubbles.contains(bubble) ? 0 : 1;
        open = std::move(bubbles);
    }
    EXPECT_EQ(faults.size(), 0u) << (faults.empty() ? "" : faults.front());
    EXPECT_GT(spoken, 10) << "the guests still speak";
    EXPECT_GT(slid, 0) << "a bubble slid clear of a floor's reward bubble";

    // A guest who speaks where a regular with a present comes to stand closes its bubble as the mark comes over it.
    bool met = false;
    for (int frame = 0; frame < 60 * 60 && !met; ++frame) {
        driver.Step();
        for (const Ref<GuestAction>& speaker : Town().GetShopGroup()->GetComponentsInChildren<GuestAction>()) {
            const Ref<Node> bubble = speaker->GetNode()->Find("speech/bubble");
            if (!bubble || !bubble->ActiveInHierarchy() || bubble->CanvasBounds().height < 20) continue;
            for (const Node* other : speaker->GetNode()->Parent()->Children()) {
                const Ref<Node> mark = other->Find("Reward");
                if (other == speaker->GetNode() || !mark || !mark->ActiveInHierarchy() || mark->Scale().y < 0.5f)
                    continue;
                met = true;
                speaker->GetNode()->SetLocalPosition(other->LocalPosition());
                driver.Step();
                EXPECT_FALSE(bubble->ActiveInHierarchy() && bubble->CanvasBounds().Overlaps(mark->CanvasBounds()))
                    << "the bubble closed";
                break;
            }
            if (met) break;
        }
    }
    EXPECT_TRUE(met) << "a guest spoke beside a regular with a present";
}

TEST_F(Staff, UnderAWindowsDimTheTownRestsAndGoesOnFromWhereItStood) {
    Visit("staff 3\nwait 3");
    // Where each thing that moves by itself stands, in design units: the guests, their figures' poses and fades (in
    // hundredths), the clouds and the boat.
    const auto pose = [&] {
        std::vector<Vec2> at;
        for (const Ref<GuestAction>& guest : Town().GetNode()->GetComponentsInChildren<GuestAction>()) {
            const Ref<Rig> rig = guest->GetNode()->GetComponentInChildren<Rig>(Inactive::Include);
            at.push_back(guest->GetNode()->LocalPosition());
            at.push_back(Vec2{rig->Alpha(), rig->Time()} * 100);
        }
        for (const Ref<CloudMove>& cloud : Town().GetNode()->GetComponentsInChildren<CloudMove>())
            at.push_back(cloud->GetNode()->AnchoredPosition());
        for (const Ref<Node>& boat : driver.FindAll("street/boat")) at.push_back(boat->LocalPosition());
        return at;
    };
    const auto farthest = [](const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
        float most = a.size() == b.size() ? 0 : 1e9f;
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) most = std::max(most, Distance(a[i], b[i]));
        return most;
    };
    const std::vector<Vec2> open = pose();
    ASSERT_GE(open.size(), 8u);
    driver.Run("tap Options\nwait-for Option\nwait 0.5");
    const std::vector<Vec2> resting = pose();
    driver.Run("wait 4");
    EXPECT_EQ(farthest(pose(), resting), 0);

    // Nothing jumps as the window closes: a frame after its dim has gone, all stand a step from where they rested.
    driver.Run("back");
    for (int frame = 0; frame < 120 && Shows("Option"); ++frame) driver.Step();
    ASSERT_FALSE(Shows("Option"));
    driver.Step();
    EXPECT_LT(farthest(pose(), resting), 4);
    driver.Run("wait 4");
    EXPECT_GT(farthest(pose(), resting), 40);
}

TEST_F(Staff, TheListPromotesToFiveAndSellsNothingForClosedFloors) {
    Visit("level 1\nstaff 1\nset M_Diamond 100");
    driver.Run("tap Managers");
    for (int i = 0; i < 4; ++i) driver.Run("tap Manager/f1/Promote");
    EXPECT_EQ(Me().Manager_GetLevel("f1"), 5);
    EXPECT_EQ(Me().Diamond(), 60);
    EXPECT_FALSE(Shows("Manager/f1/Promote"));
    EXPECT_TRUE(Shows("Manager/f2/Employ"));
    EXPECT_FALSE(Shows("Manager/f3/Employ"));
}

TEST_F(Staff, GoldIsPaidOnceAPeriodAndUpgradesShortenTheWait) {
    Visit("level 1\nstaff 1\nset M_Star 5");
    const TimedReward gold = TimedReward::Gold("f1");
    const int before = Me().Gold();
    driver.Run("tap f1/Gold/take\nwait 1\ntap f1/Gold/wait\nwait-for ManagerUpgrade\ntap Amount/Upgrade\nback");
    EXPECT_EQ(Me().Gold() - before, 20);
    EXPECT_EQ(gold.Amount(), 25);

    driver.Away(4 * 3600 - 200);
    driver.Wait(2);
    EXPECT_FALSE(gold.IsReady());
    // Closed before the upgrade's coins have landed.
    driver.Run("tap f1/Gold/wait\ntap Period/Upgrade\nback\ntap f1/Gold/take");
    EXPECT_EQ(Me().Gold() - before, 45);
    EXPECT_EQ(Me().Star(), 0);
}

TEST_F(Staff, TheLastUpgradeShowsItsMaximumAndSpendsNoMore) {
    Visit("level 1\nstaff 1\nset Shop_f1_time 11\nset M_Star 40");
    driver.Run("tap f1/Energy/take\nwait 1\ntap f1/Energy/wait\nwait-for ShopUpgrade");
    ASSERT_TRUE(Shows("ShopUpgrade/Period/step"));
    driver.Run("tap ShopUpgrade/Period/Upgrade\nwait 1");
    EXPECT_EQ(Me().Star(), 16);
    EXPECT_TRUE(Shows("ShopUpgrade/Period/max"));
    for (const char* gone : {"ShopUpgrade/Period/next", "ShopUpgrade/Period/step"}) EXPECT_FALSE(Shows(gone)) << gone;
    Main::GetUI("ShopUpgrade")->GetComponentInChildren<ShopUpgrade>()->OnClickUpgrade();
    EXPECT_EQ(Me().Star(), 16);
}

TEST_F(Staff, TheCatCollectsEveryFloorOnceForFreeAndThenIsSold) {
    Visit("level 16\nstaff 6");
    const int gold = Me().Gold();
    const Vec2 rest = Town().GetShopGroup()->AnchoredPosition();
    Main::SetClearTutorialMask(TutorialMask::AllGet_Cat);
    Town().CheckAutoCat();
    Town().CheckManagerReward();
    driver.Run("expect-text Collector/ready 12\ntap Collector\ntap GetAllCat/Free\nwait 9");
    EXPECT_EQ(Me().Gold() - gold, 6 * 20);
    EXPECT_EQ(Town().GetShopGroup()->AnchoredPosition(), rest);
    EXPECT_FALSE(Shows("Collector/ready"));

    const int diamonds = Me().Diamond();
    driver.Run("away 20000\nwait 2\ntap Collector\nwait 1");
    EXPECT_FALSE(Shows("GetAllCat/Free"));
    driver.Run("tap GetAllCat/Buy\ntap StoreSheet/Pay\nwait 12");
    EXPECT_EQ(Me().Diamond() - diamonds, 150);
    EXPECT_EQ(Me().Gold() - gold, 12 * 20);
    EXPECT_EQ(Me().InAppBuy_Cnt("pack_getall"), 0);
}

TEST_F(Staff, ARegularBringsItsGiftsAndThenItsFirstDiamondOnce) {
    Me().AddRCItem(1, nvEncryptItem::Make("gold", 30));
    Visit("staff 1");
    const int gold = Me().Gold(), diamonds = Me().Diamond();
    driver.Run("wait-for Quay/Reward 1500\ntap Quay/Reward\nwait 1\ntap Quay/Reward\nwait 3");
    EXPECT_EQ(Me().Gold() - gold, 30);
    EXPECT_EQ(Me().Diamond() - diamonds, 1);
    EXPECT_FALSE(Shows("Quay/Reward"));
}

TEST_F(Staff, TheCardDressesGuestsAndManagersAndCheersOnceACycle) {
    Visit();
    const Audio& audio = Stage::System<Audio>();
    for (const std::string id : {"guest_03", "manager_03"}) {
        driver.Run("profile " + id);
        const Ref<Rig> figure = Main::GetUI<ui_ItemDetail>("ItemDetail")->GetComponentInChildren<Rig>();
        EXPECT_EQ(figure->Skin(), id);
        EXPECT_EQ(figure->RigName().starts_with("manager"), id.starts_with("manager")) << id;
        EXPECT_FALSE(nvLangMng::GetText("DESC_" + id).empty()) << id;

        const int cheers = audio.TimesPlayed("lobby_dance_info");
        driver.Run("tap ItemDetail/Cheer\nwait 0.2\ntap ItemDetail/Cheer");
        EXPECT_EQ(figure->CurrentAnimation(), "happy") << id;
        EXPECT_EQ(audio.TimesPlayed("lobby_dance_info"), cheers + 1) << id;
        driver.Run(Format("wait {0}\ntap ItemDetail/Cheer\nback", figure->Duration("happy")));
        EXPECT_EQ(audio.TimesPlayed("lobby_dance_info"), cheers + 2) << id;
    }
}

TEST(DanceScript, ReadsTurnsAndAnimations) {
    using Moves = std::vector<CDancePartyAction>;
    const auto play = [](const char* name, float low, float high, bool loop = false, float delay = 0,
                         float chance = 100) { return CDancePartyAction{"", name, low, high, loop, delay, chance}; };
    const std::pair<const char*, Moves> cases[] = {
        {"dir,left,50/dance_01,0.8~1.2,loop,0.5,70",
         {{"left", "", 0, 0, false, 0, 50}, play("dance_01", 0.8f, 1.2f, true, 0.5f, 70)}},
        {"x/idle", {play("idle", 1, 1)}},
        {"idle,fast", {play("idle", 0, 0)}},
        {"dir/", {CDancePartyAction{}}},
    };
    for (const auto& [script, moves] : cases) EXPECT_EQ(uiLobby::getAnimationList(script), moves) << script;
}

// A floor's title, on the manager's card and the shop's, writes the floor as its language does.
struct FloorTag {
    const char* language;
    const char* tag;
};

void PrintTo(const FloorTag& c, std::ostream* out) {
    *out << c.language;
}

class FloorTitle : public testing::TestWithParam<FloorTag> {};

TEST_P(FloorTitle, WritesTheFloorInTheLanguage) {
    const Driver driver({.launch = {.language = GetParam().language, .firstScene = ""}});
    const std::string title = Floors::Title("f3");
    EXPECT_EQ(title, nvLangMng::GetText("SHOP_f3") + " / " + GetParam().tag);
}

INSTANTIATE_TEST_SUITE_P(Staff, FloorTitle,
                         testing::Values(FloorTag{"English", "3F"}, FloorTag{"Russian", "3 эт."},
                                         FloorTag{"Arabic", "الطابق 3"}, FloorTag{"Japanese", "3階"}),
                         [](const auto& info) { return std::string(info.param.language); });

// What a manager says stands in its bubble by the rules of every screen (no word left alone on its last line, nothing
// cut or too small), every line of every floor's manager, in every language.
class ManagerLines : public testing::TestWithParam<const char*> {};

TEST_P(ManagerLines, KeepTheLookRules) {
    Driver driver({.launch = {.language = GetParam()}});
    driver.Run("skip-intro\nset ShopLv_floor 21\nset ShopLv_step 1\nset ShopLv_exp 0\nstaff 20\ntown\nwait 1");
    int said = 0;
    for (int floor = 1; floor <= 20; ++floor) {
        const std::string id = Format("f{0}", floor);
        Main::LobbyUI()->MoveToManager(id, [] {});
        driver.Run("wait 1.5");
        for (const Ref<btnShopManager>& manager :
             Main::LobbyUI()->GetNode()->GetComponentsInChildren<btnShopManager>()) {
            if (manager->GetNode()->Parent()->Name() != id) continue;
            for (int line = 1; line <= 4; ++line) {
                manager->OpenDialogue(line);
                driver.Run("wait 1.2");
                ++said;
                for (const LookRules::Fault& fault : LookRules::Check())
                    if (fault.path.find("ShopManager/speech") != std::string::npos) ADD_FAILURE() << fault.ToString();
            }
        }
    }
    EXPECT_GE(said, 80);
}

INSTANTIATE_TEST_SUITE_P(Staff, ManagerLines,
                         testing::Values("English", "Arabic", "Chinese_s", "Chinese_t", "French", "German", "Hindi",
                                         "Indonesian", "Italian", "Japanese", "Korean", "Portuguese", "Russian",
                                         "Spanish", "Thai", "Turkish", "Vietnam"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
