#include <gtest/gtest.h>

#include <set>

#include "driver/Driver.h"
#include "engine/core/Format.h"
#include "engine/io/Paths.h"
#include "engine/render/Effects.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/online/server/nvRivetMng.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/nvUIEventHooks.h"
#include "game/events/treasurehunt/UITreasureHunt.h"
#include "game/events/treasurehunt/ui_TreasureHunt_Main.h"
#include "game/player/Player/Player.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopVibrator.h"
#include "support/NewProcess.h"

namespace {

using Main = ui_TreasureHunt_Main;

/// A live run of the hunt, started in test mode with no notice.
Main& StartRun(Driver& driver) {
    driver.Run("skip-intro\nlevel 10\nwait 1\ncollect-rewards\ndismiss-popups");
    nvUIEventCenter::inst()->SetDeviceTestMode(true);
    driver.Run("tap Town\nwait 2\ndismiss-popups\nexpect-event TreasureHunt State == Play");
    auto* main = dynamic_cast<Main*>(nvUIEventCenter::inst()->GetEventMain(Main::kEventName));
    if (!main) throw std::runtime_error("the hunt has no live main");
    return *main;
}

/// Breaks the blocks over item n; gives the items found on the way.
std::vector<int> DigOut(Main& main, int n) {
    std::vector<int> found;
    TreasureHuntGate& gate = *main.CurrentGate();
    const TreasureHuntGateItem item = gate.Items()[n];
    for (int i = 0; i < item.size.width; ++i)
        for (int j = 0; j < item.size.height; ++j) {
            const int x = item.X(gate.Columns()) + i, y = item.Y(gate.Columns()) + j;
            if (!gate.IsCovered(x, y)) continue;
            const Main::DigResult dig = main.Dig(x, y);
            EXPECT_TRUE(dig.paid);
            found.insert(found.end(), dig.found.begin(), dig.found.end());
        }
    return found;
}

void DigOutAll(Main& main) {
    for (int n = 0; n < static_cast<int>(main.CurrentGate()->Items().size()); ++n) DigOut(main, n);
}

/// A covered cell with no item under it.
TreasureHuntRules::Cell EmptyCell(const TreasureHuntGate& gate) {
    std::vector<bool> used(gate.Columns() * gate.Rows());
    for (const TreasureHuntGateItem& item : gate.Items())
        for (int i = 0; i < item.size.width; ++i)
            for (int j = 0; j < item.size.height; ++j) used[item.position + i + j * gate.Columns()] = true;
    for (const TreasureHuntRules::Cell& cell : gate.CoveredCells())
        if (!used[cell.x + cell.y * gate.Columns()]) return cell;
    throw std::runtime_error("every cell hides an item");
}

TEST(TreasureHunt, ADigSpendsOneBreaksOneAndAFindIsSavedAtOnce) {
    Driver driver;
    Main& main = StartRun(driver);
    main.SetIntDB(EventKey::Item, 10);
    TreasureHuntGate* gate = main.SetupGate();
    ASSERT_TRUE(gate);
    EXPECT_EQ(main.GetIntDB(EventKey::Progress), 0);
    EXPECT_EQ(TreasureHuntRules::ParseItemProgress(main.GetStringDB(Main::kItemProgress)).size(), gate->Items().size())
        << "the places are saved as they are drawn";
    const int seed = main.GetIntDB(Main::kBlockSeed);
    EXPECT_TRUE(seed >= 1 && seed <= 999);

    const TreasureHuntRules::Cell empty = EmptyCell(*gate);
    Main::DigResult dig = main.Dig(empty.x, empty.y);
    EXPECT_TRUE(dig.paid);
    EXPECT_TRUE(dig.found.empty());
    EXPECT_EQ(main.GetItem(), 9);
    EXPECT_EQ(main.GetStringDB(Main::kBlockProgress), TreasureHuntRules::AddBlockProgress("", empty.x, empty.y));
    EXPECT_FALSE(main.Dig(empty.x, empty.y).paid) << "a broken block takes no second dig";
    EXPECT_FALSE(main.Dig(-1, 99).paid);
    EXPECT_EQ(main.GetItem(), 9);

    const std::vector<int> found = DigOut(main, 0);
    EXPECT_EQ(found, std::vector<int>{0});
    const TreasureHuntGateItem& item = gate->Items()[0];
    EXPECT_TRUE(item.found);
    EXPECT_NE(main.GetStringDB(Main::kItemProgress)
                  .find(TreasureHuntRules::AddItemProgress("", item.size.width, item.size.height, item.position, true)),
              std::string::npos);

    main.SetIntDB(EventKey::Item, 0);
    const TreasureHuntRules::Cell next = gate->CoveredCells().front();
    EXPECT_FALSE(main.Dig(next.x, next.y).paid) << "too few items: nothing breaks";
    EXPECT_TRUE(gate->IsCovered(next.x, next.y));
    driver.Run("dismiss-popups");

    // The same save builds the same gate: places, finds, broken blocks and pictures.
    std::vector<std::string> pictures;
    for (int y = 0; y < gate->Rows(); ++y)
        for (int x = 0; x < gate->Columns(); ++x) pictures.push_back(gate->Picture(x, y));
    const std::vector<TreasureHuntGateItem> before = gate->Items();
    const std::string saved = main.GetStringDB(Main::kItemProgress);
    main.DropGate();
    gate = main.SetupGate();
    EXPECT_EQ(main.GetStringDB(Main::kItemProgress), saved);
    for (size_t n = 0; n < before.size(); ++n) {
        EXPECT_EQ(gate->Items()[n].position, before[n].position);
        EXPECT_EQ(gate->Items()[n].found, before[n].found);
    }
    EXPECT_FALSE(gate->IsCovered(empty.x, empty.y));
    for (int y = 0, i = 0; y < gate->Rows(); ++y)
        for (int x = 0; x < gate->Columns(); ++x) EXPECT_EQ(gate->Picture(x, y), pictures[i++]);
}

TEST(TreasureHunt, ABreakAnOpeningAndTheWallDownEachHaveTheirVibration) {
    Driver driver;
    Main& main = StartRun(driver);
    auto& vibrator = Platform::Replace<Vibrator, DesktopVibrator>();
    main.SetIntDB(EventKey::Item, 50);
    driver.Run("tap TreasureHuntButton\nwait-for TreasureHunt/Blocks\nwait 1");
    const auto felt = [&](const std::string& script) {
        vibrator.Last.clear();
        driver.Run(script);
        return vibrator.Last;
    };
    EXPECT_EQ(felt("treasure-dig empty"), "clicks +0:0.27 +8:0.27") << "a pick breaking a block";
    // The gate opens: the blocks left crumble and the gate rumbles, then the wall comes down on the reward.
    EXPECT_EQ(felt("treasure-clear"), "waveform [80, 160] at [255, 110]");
    EXPECT_EQ(felt("wait 2.5"), "clicks +0:0.47 +8:0.47 +102:0.67 +8:0.67 +102:0.94 +8:0.94");
}

TEST(TreasureHunt, TheClearSequenceFadesTheRoomAndTheLastGateWaitsForItsZoom) {
    Driver driver;
    Main& main = StartRun(driver);
    main.SetIntDB(EventKey::Item, 200);
    driver.Run("tap TreasureHuntButton\nwait-for TreasureHunt/Blocks\nwait 1");
    UITreasureHunt& screen = *UITreasureHunt::inst;
    const auto gaugeShown = [&] {
        const std::vector<Ref<Node>> ui = driver.FindAll("TreasureHunt/UI");
        const Ref<CanvasGroup> group = ui.empty() ? nullptr : ui[0]->GetComponent<CanvasGroup>();
        return !ui.empty() && (!group || group->Alpha() > 0);
    };
    // Digs every treasure out by taps, and gives the game time from the gate's wall starting down to the first
    // moment a collect tap is taken.
    const auto open = [&](bool tapEarly) {
        for (int n = 0; n < static_cast<int>(main.CurrentGate()->Items().size()); ++n) {
            while (true) {
                const TreasureHuntGate& gate = *main.CurrentGate();
                const TreasureHuntGateItem& item = gate.Items()[n];
                std::optional<TreasureHuntRules::Cell> cell;
                for (int i = 0; i < item.size.width && !cell; ++i)
                    for (int j = 0; j < item.size.height && !cell; ++j)
                        if (gate.IsCovered(item.X(gate.Columns()) + i, item.Y(gate.Columns()) + j))
                            cell = TreasureHuntRules::Cell{item.X(gate.Columns()) + i, item.Y(gate.Columns()) + j};
                if (!cell) break;
                driver.Tap("TreasureHunt/Blocks/block_" + std::to_string(cell->x) + "_" + std::to_string(cell->y));
                driver.WaitUntil([&] { return !screen.IsEarning(); }, 5);
            }
        }
        EXPECT_TRUE(driver.WaitUntil([&] { return screen.IsWallDown(); }, 10));
        const double down = driver.PlayedSeconds();
        EXPECT_FALSE(screen.IsWaitingToCollect());
        if (tapEarly) {
            const int index = main.GateIndex();
            driver.Wait(UITreasureHunt::kCollectDelay + 0.5);
            screen.OnClickBackGround();
            EXPECT_EQ(main.GateIndex(), index) << "a tap while the room comes closer collects nothing";
            // The last gate's picture, its wall still sliding, grows over its room while the gauge is away.
            const std::vector<Ref<Node>> copies = driver.FindAll("TreasureHunt/ClearLayer/GateFrame_Clone");
            EXPECT_EQ(copies.size(), 1u);
            EXPECT_FALSE(driver.FindAll("TreasureHunt/ClearLayer/GateFrame_Clone/Gate/Wall").empty());
            if (!copies.empty()) EXPECT_GT(copies[0]->Parent()->Scale().x, 1.5f);
            EXPECT_FALSE(gaugeShown());
        }
        EXPECT_TRUE(driver.WaitUntil([&] { return screen.IsWaitingToCollect(); }, 10));
        return driver.PlayedSeconds() - down;
    };
    const auto collect = [&] {
        driver.Run("tap TreasureHunt/Collect\nwait-for UI_Panel_RecieveReward 5\ncollect-rewards");
    };

    EXPECT_NEAR(open(false), UITreasureHunt::kCollectDelay, 0.1)
        << "a gate before the last is taken a second after it opens";
    EXPECT_EQ(screen.InsideFade(), 1.f) << "the opened room shows whole";
    collect();
    // During the zoom, a picture of the old gate grows over the next one, its room fading.
    driver.Wait(UITreasureHunt::kZoomSeconds / 4);
    const std::vector<Ref<Node>> copies = driver.FindAll("TreasureHunt/ClearLayer/GateFrame_Clone");
    ASSERT_EQ(copies.size(), 1u);
    const Ref<GradientEffect> fade = copies[0]->FindDeep("Room")->GetComponent<GradientEffect>();
    EXPECT_LT(fade->Offset(), 1.f);
    EXPECT_GT(fade->Offset(), -1.f);
    EXPECT_GT(copies[0]->Parent()->Scale().x, 1.f) << "the clear layer grows";
    EXPECT_FALSE(gaugeShown()) << "the gauge makes way for the zoom";
    EXPECT_EQ(main.GateIndex(), 1);
    EXPECT_TRUE(driver.FindAll("TreasureHunt/Blocks/block_0_0").size() >= 1) << "the next gate stands under it";
    driver.Wait(UITreasureHunt::kZoomSeconds);
    EXPECT_TRUE(driver.FindAll("TreasureHunt/ClearLayer/GateFrame_Clone").empty());
    EXPECT_FALSE(screen.IsClearing());
    EXPECT_TRUE(gaugeShown());
    open(false);
    collect();
    driver.Wait(3);

    // The last gate: its room comes closer first, and a tap before it has collects nothing.
    ASSERT_EQ(main.GateIndex() + 1, main.GateCount());
    EXPECT_NEAR(open(true), UITreasureHunt::kCollectDelay + UITreasureHunt::kZoomSeconds, 0.1);
    EXPECT_EQ(main.GateIndex(), main.GateCount() - 1);
    EXPECT_TRUE(driver.FindAll("TreasureHunt/ClearLayer/GateFrame_Clone").empty()) << "the picture is gone at the end";
    EXPECT_FALSE(gaugeShown());
    EXPECT_TRUE(driver.FindAll("TreasureHunt/Cat").empty()) << "the cat makes way for the last room";
}

TEST(TreasureHunt, TheGatePicturesTakeNothingFromTheSharedGenerator) {
    Driver driver;
    Main& main = StartRun(driver);
    nvRivetMng& rivet = *nvRivetMng::inst();
    const nvRivetMng::Items weights{nvItem::Make("a", 1, 1), nvItem::Make("b", 1, 1), nvItem::Make("c", 1, 1),
                                    nvItem::Make("d", 1, 1)};
    const auto draws = [&] {
        std::string drawn;
        for (int n = 0; n < 12; ++n) drawn += rivet.GetProbability(weights)->xID.AsString();
        return drawn;
    };
    rivet.SetProbabilitySeed(42);
    const std::string alone = draws();
    rivet.SetProbabilitySeed(42);
    main.DropGate();
    ASSERT_TRUE(main.SetupGate());
    EXPECT_EQ(draws(), alone);
}

TEST(TreasureHunt, AGateRewardIsPaidOnceByTheTapOrByTheSettlementWhicheverIsFirst) {
    Driver driver;
    Main& main = StartRun(driver);
    main.SetIntDB(EventKey::Item, 500);
    const nvUIEventHook* hook = nvUIEventHooks::TryGet(Main::kEventName);
    ASSERT_TRUE(hook && hook->Settle);
    const nvUIEventHookContext context{.EventName = Main::kEventName, .xEventData = main.xEventData};

    // Gate 0, collected by the tap: its gold once.
    ASSERT_TRUE(main.SetupGate());
    EXPECT_FALSE(main.OpenGate()) << "items are hidden still";
    EXPECT_FALSE(main.Collect({}, false));
    DigOutAll(main);
    ASSERT_TRUE(main.OpenGate());
    EXPECT_EQ(main.GetStringDB(Main::kUnpaid), R"([["gold",300,"",""]])");
    EXPECT_EQ(main.GetIntDB(Main::kBlockSeed), 0) << "the next gate draws new pictures";
    const int gold = Player::inst()->Gold();
    int shown = 0;
    ASSERT_TRUE(main.Collect([&] { ++shown; }, false));
    driver.Run("collect-rewards\nwait 1");
    EXPECT_EQ(Player::inst()->Gold(), gold + 300);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(main.GetIntDB(EventKey::Progress), 1);
    EXPECT_EQ(main.GetStringDB(Main::kUnpaid), "");
    EXPECT_EQ(main.GetStringDB(Main::kItemProgress), "");
    main.SetIntDB(EventKey::Item, 0);
    EXPECT_TRUE(hook->Settle(context).empty()) << "nothing is left unpaid";

    // Gate 1, settled first: reopening the gate must not bring the reward back, and the tap pays nothing.
    ASSERT_TRUE(main.SetupGate());
    main.SetIntDB(EventKey::Item, 500);
    DigOutAll(main);
    ASSERT_TRUE(main.OpenGate());
    main.SetIntDB(EventKey::Item, 0);
    const std::vector<nvItemPtr> settled = hook->Settle(context);
    ASSERT_EQ(settled.size(), 1u);
    EXPECT_EQ(settled[0]->xID.AsString(), "energy");
    EXPECT_EQ(settled[0]->xNum.AsInt(), 30);
    EXPECT_EQ(main.GetStringDB(Main::kUnpaid), TreasureHuntRules::kSettled);
    EXPECT_TRUE(hook->Settle(context).empty()) << "a second settlement finds it paid";
    main.DropGate();
    ASSERT_TRUE(main.SetupGate()->AllFound());
    ASSERT_TRUE(main.OpenGate()) << "the gate opens again, as after a restart";
    EXPECT_EQ(main.GetStringDB(Main::kUnpaid), TreasureHuntRules::kSettled);
    const int energy = Player::inst()->xEnergy.AsInt();
    shown = 0;
    ASSERT_TRUE(main.Collect([&] { ++shown; }, false));
    driver.Run("collect-rewards\nwait 1");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Player::inst()->xEnergy.AsInt(), energy);
    EXPECT_EQ(main.GetIntDB(EventKey::Progress), 2);
    EXPECT_EQ(main.GetStringDB(Main::kUnpaid), "");
}

TEST(TreasureHunt, TheLastGateEndsTheThemeAndTheNextRunPlaysTheNextOne) {
    Driver driver;
    Main& main = StartRun(driver);
    EXPECT_EQ(main.GetThemeIndex(), 1);
    EXPECT_EQ(main.GetIntDB(EventKey::MaxProgress), 3);
    EXPECT_EQ(main.CurrentEvent()->xID, "hunt_event_1");
    main.SetIntDB("@Play", 4);
    main.SetIntDB(EventKey::Progress, 2);
    main.SetIntDB(EventKey::Item, 500);
    ASSERT_TRUE(main.SetupGate());
    EXPECT_FLOAT_EQ(main.GetGaugePercent(), 200.f / 3);
    DigOut(main, 0);
    EXPECT_GT(main.GetGaugePercent(), 200.f / 3);
    DigOutAll(main);
    ASSERT_TRUE(main.OpenGate());
    ASSERT_TRUE(main.Collect({}, false));
    driver.Run("collect-rewards\nwait 1");
    EXPECT_TRUE(main.IsAllClear());
    EXPECT_FALSE(main.SetupGate());
    EXPECT_FLOAT_EQ(main.GetGaugePercent(), 100.f);
    ASSERT_TRUE(main.OnAllClearEvent());
    EXPECT_FALSE(main.OnAllClearEvent()) << "once";
    EXPECT_TRUE(main.IsFinish());
    EXPECT_EQ(main.GetState(), main.IsRepeat() ? nvUIEventState::Play : nvUIEventState::Finish);

    main.UIEvent_Reset(true);
    EXPECT_EQ(main.GetThemeIndex(), 1) << "a repeat plays the same theme from its first gate";
    EXPECT_FALSE(main.IsFinish());
    EXPECT_EQ(main.GetIntDB("@Play"), 4);
    ASSERT_TRUE(main.SetupGate());
    EXPECT_EQ(main.GateIndex(), 0);
    main.UIEvent_Reset(false);
    EXPECT_EQ(main.CurrentEvent()->xID, "hunt_event_2");
    main.UIEvent_Reset(false);
    EXPECT_EQ(main.CurrentEvent()->xID, "hunt_event_1") << "after the last theme the first comes round again";
}

/// The boxes of the gauge grow toward the end: the last 1.25 times, the one before it 1.1 times, whatever the number
/// of rewards the theme has.
TEST(TreasureHunt, TheLastTwoRewardBoxesStandOutWhateverTheirNumber) {
    Driver driver;
    Main& main = StartRun(driver);
    auto& rewards = const_cast<CTreasureHuntEvent*>(main.CurrentEvent())->xReward;
    const std::vector<nvItemPtr> shipped = rewards;
    ASSERT_FALSE(shipped.empty());
    const std::vector<std::pair<int, std::vector<float>>> cases{
        {1, {1.25f}}, {2, {1.1f, 1.25f}}, {3, {1.f, 1.1f, 1.25f}}, {5, {1.f, 1.f, 1.f, 1.1f, 1.25f}}};
    for (const auto& [count, scales] : cases) {
        rewards.clear();
        for (int n = 0; n < count; ++n) rewards.push_back(shipped[n % shipped.size()]);
        driver.Run("tap TreasureHuntButton\nwait-for TreasureHunt/Blocks\nwait 0.5");
        for (int n = 0; n < count; ++n) {
            const Ref<Node> box = UITreasureHunt::inst->GetNode()->FindDeep(Format("reward_{0}", n));
            ASSERT_TRUE(box) << count << " rewards, box " << n;
            EXPECT_FLOAT_EQ(box->Scale().x, scales[n]) << count << " rewards, box " << n;
        }
        driver.Run("back\nwait-gone TreasureHunt/Blocks 5");
    }
    rewards = shipped;
}

TEST(TreasureHunt, EveryShippedGateHasItsCatAndTheLargestIsPlacedWithinItsBudget) {
    Driver driver;
    Main& main = StartRun(driver);
    const CTreasureHuntEventManager& tables = main.TreasureHuntEventManager();
    for (int theme = 1; theme <= tables.EventCount(); ++theme) {
        const CTreasureHuntEvent* event = tables.GetCurEvent(theme);
        ASSERT_TRUE(event);
        EXPECT_GE(event->xGateList.size(), 3u);
        EXPECT_GE(event->xReward.size(), event->xGateList.size());
        for (const CTreasureHuntGate& gate : event->xGateList) EXPECT_TRUE(tables.FindCurCat(gate)) << gate.xID;
    }
    const CTreasureHuntGate* largest = tables.LargestGate();
    ASSERT_TRUE(largest);
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        nvWell512 random(seed);
        std::vector<std::string> logs;
        std::string items;
        TreasureHuntGate gate;
        ASSERT_TRUE(gate.Build(tables, *largest, items, "", seed, random, logs)) << seed;
        EXPECT_TRUE(logs.empty());
        std::set<std::string> pictures;
        for (int y = 0; y < gate.Rows(); ++y)
            for (int x = 0; x < gate.Columns(); ++x) pictures.insert(gate.Picture(x, y));
        EXPECT_EQ(pictures.size(), largest->xBlock.size()) << "every kind of block shows on 36 cells";
    }
}

// ---- The promise: whatever step a kill cuts short, each dig is paid once and each reward granted once.

/// Plays in a process of its own on the folder, and ends it as a kill does: nothing is saved on the way out.
template <class Play>
bool Session(const std::filesystem::path& folder, Play play) {
    return PassesInNewProcess([&] {
        auto* driver = new Driver({.launch = {.dataFolder = folder}});  // Never ended: a kill runs no quit.
        Main& main = StartRun(*driver);
        play(*driver, main);
    });
}

enum class KillAt { Dig, Find, Open, Settled, Collect, AllClear };

TEST(TreasureHunt, AKillAtAnyStepPaysEachDigAndEachRewardOnce) {
    struct Case {
        KillAt at;
        const char* name;
    };
    for (const Case& c : {Case{KillAt::Dig, "after a dig"}, Case{KillAt::Find, "while a find flies"},
                          Case{KillAt::Open, "with the gate open"}, Case{KillAt::Settled, "after the settlement"},
                          Case{KillAt::Collect, "in the collect ceremony"}, Case{KillAt::AllClear, "at all clear"}}) {
        SCOPED_TRACE(c.name);
        const TemporaryFolder folder;
        const bool last = c.at == KillAt::AllClear;
        ASSERT_TRUE(Session(folder.Path(), [&](Driver& driver, Main& main) {
            if (last) main.SetIntDB(EventKey::Progress, 2);
            main.SetIntDB(EventKey::Item, 100);
            driver.Run("collect-rewards");
            Player::DB2->SetInt("Before_gold", Player::inst()->Gold());
            Player::DB2->SetInt("Before_diamond", Player::inst()->Diamond());
            Player::inst()->Save();
            TreasureHuntGate& gate = *main.SetupGate();
            const TreasureHuntRules::Cell empty = EmptyCell(gate);
            ASSERT_TRUE(main.Dig(empty.x, empty.y).paid);
            if (c.at == KillAt::Dig) return;
            ASSERT_EQ(DigOut(main, 0), std::vector<int>{0});
            if (c.at == KillAt::Find) return;
            DigOutAll(main);
            ASSERT_TRUE(main.OpenGate());
            if (c.at == KillAt::Open) return;
            if (c.at == KillAt::Settled) {
                // The settlement also turns the picks left into gold.
                Player::DB2->SetInt("Spent", 100 - main.GetItem());
                const auto paid = nvUIEventHooks::TryGet(Main::kEventName)
                                      ->Settle({.EventName = Main::kEventName, .xEventData = main.xEventData});
                ASSERT_FALSE(paid.empty());
                // What the settlement pays, the centre grants; here it is counted as granted.
                Player::DB2->SetInt("Settled", paid[0]->xNum.AsInt());
                Player::inst()->Save();
                return;
            }
            ASSERT_TRUE(main.Collect({}, true));
        }));
        ASSERT_TRUE(Session(folder.Path(), [&](Driver& driver, Main& main) {
            driver.Run("collect-rewards\nwait 1");
            const int spentBefore = Player::DB2->GetInt("Spent") ? Player::DB2->GetInt("Spent") : 100 - main.GetItem();
            // Unless the kill came after the collect tap, the gate is the one it was.
            TreasureHuntGate* gate = main.SetupGate();
            if (main.GateIndex() == (last ? 2 : 0)) {
                ASSERT_TRUE(gate);
                // What the kill cut short goes on: finds recorded, the gate opened again, the tap.
                main.RecordFinds();
                const int broken = gate->Columns() * gate->Rows() - static_cast<int>(gate->CoveredCells().size());
                EXPECT_EQ(spentBefore, broken) << "one dig for each broken block";
                DigOutAll(main);
                ASSERT_TRUE(main.OpenGate());
                ASSERT_TRUE(main.Collect({}, false));
                driver.Run("collect-rewards\nwait 1");
            }
            EXPECT_EQ(main.GateIndex(), last ? 3 : 1);
            EXPECT_EQ(main.GetStringDB(Main::kUnpaid), "");
            // Gate 0 pays 300 gold, the last gate 20 diamonds.
            const int gained = last ? Player::inst()->Diamond() - Player::DB2->GetInt("Before_diamond")
                                    : Player::inst()->Gold() - Player::DB2->GetInt("Before_gold");
            EXPECT_EQ(gained + Player::DB2->GetInt("Settled"), last ? 20 : 300) << "the gate's reward, once";
            if (last) {
                EXPECT_TRUE(main.IsAllClear());
                EXPECT_TRUE(main.OnAllClearEvent());
                EXPECT_FALSE(main.OnAllClearEvent());
            }
        }));
    }
}

}  // namespace

namespace {

TEST(TreasureHunt, AThemeEndedJustBeforeAKillRepeatsOnceWhenTheWindowOpensAgain) {
    const TemporaryFolder folder;
    ASSERT_TRUE(Session(folder.Path(), [](Driver& driver, Main& main) {
        main.SetIntDB(EventKey::Progress, 2);
        main.SetIntDB(EventKey::Item, 100);
        ASSERT_TRUE(main.SetupGate());
        DigOutAll(main);
        ASSERT_TRUE(main.OpenGate());
        ASSERT_TRUE(main.Collect({}, false));
        driver.Run("collect-rewards\nwait 1");
        ASSERT_TRUE(main.OnAllClearEvent());
        ASSERT_TRUE(main.IsRepeat());
    }));
    ASSERT_TRUE(Session(folder.Path(), [](Driver& driver, Main& main) {
        EXPECT_TRUE(main.IsFinish());
        const int diamonds = Player::inst()->Diamond();
        main.OnClickOpenEvent();
        driver.Run("wait 2\ncollect-rewards");
        EXPECT_FALSE(main.IsFinish()) << "the repeat began";
        EXPECT_EQ(main.GetThemeIndex(), 1);
        EXPECT_EQ(main.GateIndex(), 0);
        EXPECT_EQ(Player::inst()->Diamond(), diamonds) << "the last gate's diamonds are not paid again";
        EXPECT_TRUE(main.OnAllClearEvent() == false);
    }));
}

}  // namespace
