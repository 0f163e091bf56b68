#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

#include "driver/Driver.h"
#include "engine/io/Http.h"
#include "engine/io/Paths.h"
#include "engine/scene/Screens.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/foundation/time/nvWorldTime.h"
#include "game/events/common/buttons/nvUIEventButton.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/nvUIEventHooks.h"
#include "game/events/common/nvUIEventMain.h"
#include "game/events/common/nvUIEventRegister.h"
#include "game/player/Player/Player.h"
#include "game/rewards/RewardQueueItem.h"
#include "support/ExpectedErrors.h"
#include "support/NewProcess.h"

/// The main of the drill events of uie_list: it records what it hears, and can hold its start notice open.
class DrillMain : public nvUIEventMain {
public:
    static void Describe(Schema<DrillMain>&) {}
    void UIEvent_Init() override { StartUI.name = Notice; }
    void UIEvent_Reset(bool) override {}
    void UIEvent_Action(nvUIEventAction action, const std::any&) override { Heard.push_back(action); }
    bool UIEvent_ForceFinish() override { return ForceFinish; }
    std::any HandleAction(nvUIEventAction action, const std::any& obj) override {
        if (action == nvUIEventAction::Notice && HoldNotice) return {};
        return nvUIEventMain::HandleAction(action, obj);
    }

    static inline std::vector<nvUIEventAction> Heard;
    static inline bool ForceFinish = false, HoldNotice = false;
    /// The screen of the start notice; none by default.
    static inline std::string Notice;
};
REGISTER_COMPONENT(DrillMain, nvUIEventMain);

namespace {

const bool kDrills = [] {
    for (const char* name : {"drill", "drill2", "drill3"}) {
        nvUIEventRegister::Add({.EventName = name, .Make = [](Node* parent) {
                                    return Screens::InstantiateText("<Node><DrillMain/></Node>", parent);
                                }});
    }
    nvUIEventRegister::Add(
        {.EventName = "drill4",
         .Make = [](Node* parent) { return Screens::InstantiateText("<Node><DrillMain/></Node>", parent); },
         .IsAddressable = true});
    return true;
}();

class EventCenter : public testing::Test {
protected:
    EventCenter() {
        driver.Run("skip-intro\nwait 1");
        centre = nvUIEventCenter::inst();
        DrillMain::Heard.clear();
        DrillMain::ForceFinish = DrillMain::HoldNotice = false;
        DrillMain::Notice.clear();
    }
    ~EventCenter() override { nvUIEventHooks::Unregister("drill"); }

    /// A lobby of buttons for the events named, checked once; says whether the check came to its end.
    bool Check(std::initializer_list<const char*> events) {
        if (!buttons) {
            buttons = Node::Create("DrillButtons", centre->GetNode());
            for (const char* event : events) {
                Node::Create(event, buttons)->AddComponent<nvUIEventButton>()->EventName = event;
            }
        }
        // Shared, because a check that waits may end after this returns.
        const auto ended = std::make_shared<bool>(false);
        centre->CheckButtonList(buttons, true, [ended] { *ended = true; });
        driver.Wait(0.1);
        return *ended;
    }
    nvEncryptDictionary& Data(const std::string& event) const { return *centre->GetEventData(event); }
    nvUIEventState State(const std::string& event) const { return centre->GetEvent(event)->GetState(); }

    Driver driver;
    Ref<nvUIEventCenter> centre;
    Ref<Node> buttons;
};

TEST_F(EventCenter, ARunStartsPaysItsDropsRepeatsAndIsSettledOnceAsItEnds) {
    int settled = 0;
    nvUIEventHooks::Register("drill", {.Settle = [&](const nvUIEventHookContext& context) {
                                 ++settled;
                                 EXPECT_EQ(context.EventName, "drill");
                                 return std::vector<nvItemPtr>{};
                             }});
    ASSERT_TRUE(Check({"drill"}));
    ASSERT_EQ(State("drill"), nvUIEventState::Play);
    EXPECT_TRUE(centre->IsPlayEvent("drill"));
    EXPECT_EQ(Data("drill").GetInt("Item"), 3);
    const int64_t end = Data("drill").GetLong("Timer");
    EXPECT_EQ(end, nvDateTime::GetUnixTimestamp(nvDateTime::GetDayDate(7)));
    // The card album plays too, every day; the drill's run is one entry of the sign.
    EXPECT_NE(("," + centre->GetPlayEventSign().value_or("") + ",").find(",drill:" + std::to_string(end) + ","),
              std::string::npos);

    centre->EarnWhereItems("merge_0", {}, false);
    centre->EarnWhereItems("merge_3", {}, false);
    centre->EarnWhereItems("merge_0", {}, true);
    EXPECT_EQ(Data("drill").GetInt("Item"), 4);
    EXPECT_EQ(Data("drill").GetInt("_Item"), 1);

    // Two plays a run: the first end repeats, the second finishes; with no finish window the event ends at once.
    centre->SendUIAction("drill", nvUIEventAction::CheckFinish);
    EXPECT_EQ(State("drill"), nvUIEventState::Play);
    EXPECT_EQ(Data("drill").GetInt("@Play"), 1);
    centre->SendUIAction("drill", nvUIEventAction::CheckFinish);
    EXPECT_EQ(State("drill"), nvUIEventState::Wait);
    EXPECT_EQ(settled, 1);
    EXPECT_EQ(centre->GetEventMain("drill"), nullptr);
    EXPECT_FALSE(centre->SendUIAction("drill", nvUIEventAction::NeedItem).has_value())
        << "the handler of an ended event is gone with its main";

    ASSERT_TRUE(Check({"drill"}));
    EXPECT_FALSE(centre->IsPlayEvent("drill")) << "a run that ended waits for its end time";
    nvWorldTime::inst()->TestMode_AddOffset(7, 0, 1);
    ASSERT_TRUE(Check({"drill"}));
    EXPECT_EQ(State("drill"), nvUIEventState::Play) << "and the next week brings the next run";
    EXPECT_EQ(Data("drill").GetInt("Item"), 3);
    EXPECT_EQ(settled, 1);
    nvWorldTime::inst()->TestMode_Reset();
}

TEST_F(EventCenter, AMainThatEndsItsOwnEventInsideItsMessageIsGoneAfterIt) {
    ASSERT_TRUE(Check({"drill"}));
    DrillMain::ForceFinish = true;
    centre->SendUIAction("drill", nvUIEventAction::CheckFinish);
    driver.Wait(0.1);
    EXPECT_EQ(State("drill"), nvUIEventState::Wait);
    EXPECT_EQ(centre->GetEventMain("drill"), nullptr);
    EXPECT_FALSE(centre->SendUIAction("drill", nvUIEventAction::NeedItem).has_value())
        << "no message reaches an event that is over";
}

TEST_F(EventCenter, NamedCallsCarryTypedValuesAndMayRemoveThemselves) {
    const Ref<Node> node = Node::Create("Given");
    int acted = 0;
    centre->AddCall("drill.Echo", [](const std::vector<std::any>& arguments) { return arguments.at(1); });
    const std::vector<std::any> values{int32_t{7},
                                       int64_t{1} << 40,
                                       2.5f,
                                       node,
                                       std::function<void()>([&] { ++acted; }),
                                       std::shared_ptr<const Sprite>(),
                                       std::function<Routine()>()};
    for (size_t i = 0; i < values.size(); ++i) {
        const std::any echoed = centre->Call("drill.Echo", {std::string("which"), values[i]});
        EXPECT_EQ(echoed.type(), values[i].type()) << i;
    }
    EXPECT_EQ(std::any_cast<int64_t>(centre->Call("drill.Echo", {{}, int64_t{1} << 40})), int64_t{1} << 40);
    EXPECT_EQ(std::any_cast<Ref<Node>>(centre->Call("drill.Echo", {{}, node})), node);
    std::any_cast<std::function<void()>>(centre->Call("drill.Echo", {{}, values[4]}))();
    EXPECT_EQ(acted, 1);

    centre->AddCall("drill.Once", [this](const std::vector<std::any>&) -> std::any {
        centre->RemoveCall("drill.Once");
        throw std::runtime_error("gone");
    });
    EXPECT_FALSE(centre->Call("drill.Once").has_value());
    EXPECT_FALSE(centre->Call("drill.Once").has_value());
    EXPECT_FALSE(centre->Call("drill.Missing").has_value());
}

TEST_F(EventCenter, EventsStartOnlyOnlineAndAnOrderedCheckOfPreparingEventsStillEnds) {
    centre->WaitAllLoadingThenProcess = true;
    Http::SetOffline(true);
    ASSERT_TRUE(Check({"drill", "drill2"})) << "events that may not start hold no check up";
    EXPECT_EQ(State("drill"), nvUIEventState::Prepare);
    EXPECT_EQ(State("drill2"), nvUIEventState::Prepare);
    ASSERT_TRUE(Check({"drill", "drill2"}));
    Http::SetOffline(false);

    centre->StartNewEventOneByOne = true;
    ASSERT_TRUE(Check({"drill", "drill2"}));
    EXPECT_EQ(State("drill"), nvUIEventState::Play);
    EXPECT_EQ(State("drill2"), nvUIEventState::Prepare) << "one new event a check";
    ASSERT_TRUE(Check({"drill", "drill2"}));
    EXPECT_EQ(State("drill2"), nvUIEventState::Play);
    centre->WaitAllLoadingThenProcess = centre->StartNewEventOneByOne = false;
}

TEST_F(EventCenter, AStartNoticeThatCannotOpenStillLetsTheRunPlayAndTheCheckEnd) {
    DrillMain::Notice = "EventGamePlay";
    EXPECT_TRUE(Check({"drill3"}));
    EXPECT_EQ(State("drill3"), nvUIEventState::Play);
}

TEST_F(EventCenter, AnEventWindowRefusedBecauseTheRunExpiredReleasesTheQueue) {
    DrillMain::HoldNotice = true;
    EXPECT_FALSE(Check({"drill3"})) << "the check waits for the start notice";
    ASSERT_EQ(State("drill3"), nvUIEventState::Ready);
    nvWorldTime::inst()->TestMode_AddOffset(8, 0, 0);
    bool ended = false;
    centre->CheckButtonList(buttons, true, [&ended] { ended = true; });
    centre->SendUIState("drill3", nvUIEventState::Start);
    driver.Wait(0.1);
    EXPECT_TRUE(ended) << "the window could not open, and the queue moved on";
    nvWorldTime::inst()->TestMode_Reset();
}

}  // namespace

namespace {

std::vector<std::string> Ids(const std::vector<nvItemPtr>& items) {
    std::vector<std::string> ids;
    for (const nvItemPtr& item : items) ids.push_back(item->xID.AsString());
    return ids;
}

nvItemPtr Tagged(const std::string& id, const std::string& tags) {
    return nvItem::Make(id, 1, 0, tags);
}

TEST_F(EventCenter, RewardListsFollowTheRunningEvents) {
    using Ids = std::vector<std::string>;
    const std::vector<nvItemPtr> plain{nvItem::Make("gold", 5), nvItem::Make("star", 1)};
    EXPECT_EQ(centre->FilterEventItems(plain), plain) << "a list of no event passes as it is";

    const std::vector<nvItemPtr> bonus{nvItem::Make("gold", 5), Tagged("item_drill", "x; uie+")};
    const std::vector<nvItemPtr> own{nvItem::Make("item_drill", 2)};
    const std::vector<nvItemPtr> package{Tagged("gold", "UIPKG")};
    EXPECT_EQ(::Ids(centre->FilterEventItems(bonus)), Ids{"gold"});
    EXPECT_EQ(::Ids(centre->FilterEventItems(own)), Ids{});

    ASSERT_TRUE(Check({"drill"}));
    EXPECT_EQ(::Ids(centre->FilterEventItems(bonus)), (Ids{"gold", "item_drill"}));
    EXPECT_EQ(::Ids(centre->FilterEventItems(own)), Ids{"item_drill"});
    EXPECT_EQ(::Ids(centre->FilterEventItems(package)), Ids{}) << "a package item of no event never shows";
    EXPECT_FALSE(centre->IsPlayEventItem("item_drill")) << "without a row of uie_item it is no event item";
    EXPECT_EQ(centre->GetEventNameByItem("item_drill"), "drill");
    EXPECT_EQ(centre->GetEventIDByItemID("item_drill"), "drill");

    std::vector<nvItemPtr> filtered = centre->FilterEventItems(bonus);
    EXPECT_FALSE(centre->RefilterEventItems(bonus, filtered, false));
    centre->SendUIAction("drill", nvUIEventAction::CheckFinish);
    centre->SendUIAction("drill", nvUIEventAction::CheckFinish);
    EXPECT_TRUE(centre->RefilterEventItems(bonus, filtered, false)) << "the event ended";
    EXPECT_EQ(::Ids(filtered), Ids{"gold"});
}

TEST_F(EventCenter, ItemsOfAPlayingEventAreEarnedExpectedAndKept) {
    ASSERT_TRUE(Check({"drill"}));
    centre->EarnEventItem("item_drill", 2, {});
    centre->EarnEventItem("item_unknown", 2, {});
    EXPECT_EQ(Data("drill").GetInt("Item"), 5);

    const std::vector<nvItemPtr> expected = centre->GetExpectedItems("merge_0");
    ASSERT_EQ(expected.size(), 1u);
    EXPECT_EQ(expected[0]->xID.AsString(), "item_drill");
    EXPECT_TRUE(centre->GetExpectedItems("merge_0", std::set<std::string>{"drill2"}).empty());
    EXPECT_TRUE(centre->GetExpectedItems("bubble_0").empty());

    centre->EarnWhereItemsKeep("merge_0");
    centre->EarnWhereItemsKeep("merge_0");
    const std::vector<nvItemPtr> kept = centre->GetKeepItems();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]->xNum.AsInt(), 2);
    const auto released = centre->GetEvent("drill")->GetKeepEventItem();
    ASSERT_TRUE(released);
    EXPECT_EQ(released->Item->xNum.AsInt(), 2);
    EXPECT_EQ(Data("drill").GetInt("Item"), 7);
    EXPECT_TRUE(centre->GetKeepItems().empty());
}

}  // namespace

namespace {

constexpr const char* kSettled = "DrillSettled";

/// Plays the drill's run to its end; the settlement is saved, and the process is killed before the run has ended.
void SettleAndDie(const std::filesystem::path& folder) {
    Driver driver({.launch = {.dataFolder = folder}});
    driver.Run("skip-intro\nwait 1");
    nvUIEventHooks::Register("drill", {.Settle = [](const nvUIEventHookContext&) -> std::vector<nvItemPtr> {
                                 Player::DB2->AddInt(kSettled, 1);
                                 Player::inst()->Save();
                                 fflush(nullptr);
                                 _exit(testing::Test::HasFailure());
                             }});
    const Ref<Node> buttons = Node::Create("DrillButtons", nvUIEventCenter::inst()->GetNode());
    Node::Create("drill", buttons)->AddComponent<nvUIEventButton>()->EventName = "drill";
    nvUIEventCenter::inst()->CheckButtonList(buttons, true);
    driver.Wait(0.1);
    ASSERT_TRUE(nvUIEventCenter::inst()->IsPlayEvent("drill"));
    Player::inst()->Save();
    nvWorldTime::inst()->TestMode_AddOffset(8, 0, 0);
    nvUIEventCenter::inst()->CheckButtonList(buttons, true);
    ADD_FAILURE() << "the run was not settled";
}

void CheckAgain(const std::filesystem::path& folder) {
    Driver driver({.launch = {.dataFolder = folder}});
    driver.Run("skip-intro\nwait 1");
    int settled = 0;
    nvUIEventHooks::Register("drill", {.Settle = [&](const nvUIEventHookContext&) {
                                 ++settled;
                                 return std::vector<nvItemPtr>{};
                             }});
    const Ref<Node> buttons = Node::Create("DrillButtons", nvUIEventCenter::inst()->GetNode());
    Node::Create("drill", buttons)->AddComponent<nvUIEventButton>()->EventName = "drill";
    nvWorldTime::inst()->TestMode_AddOffset(8, 0, 0);
    nvUIEventCenter::inst()->CheckButtonList(buttons, true);
    driver.Wait(0.1);
    EXPECT_EQ(Player::DB2->GetInt(kSettled), 1);
    EXPECT_EQ(settled, 0) << "the run was paid before the game was killed";
    EXPECT_NE(nvUIEventCenter::inst()->GetEvent("drill")->GetState(), nvUIEventState::Play);
}

TEST_F(EventCenter, ABoxWithNoRowOpensEmptyPaysWhatCameWithItAndSaysSo) {
    const int gold = Player::inst()->Gold();
    ExpectedErrors errors;
    centre->OpenUIEventRewardListCeremony("CatShop", {nvItem::Make("gold", 5), nvItem::Make("box_catnone", 1)});
    driver.Wait(0.5);
    EXPECT_EQ(Player::inst()->Gold(), gold + 5);
    ASSERT_EQ(errors.Lines.size(), 1u);
    EXPECT_TRUE(errors.Mention("box_catnone"));
    EXPECT_TRUE(centre->GetBoxRewardItems("CatShop", "box_catsmall", false).size() > 1) << "a box with a row holds";
}

TEST(EventRuns, ARunKilledAfterItsSettlementIsNotSettledAgain) {
    const TemporaryFolder folder;
    ASSERT_TRUE(PassesInNewProcess([&] { SettleAndDie(folder.Path()); }));
    EXPECT_TRUE(PassesInNewProcess([&] { CheckAgain(folder.Path()); }));
}

}  // namespace

namespace {

TEST_F(EventCenter, TheButtonOfTheScreenCheckedLastHearsItsEvent) {
    ASSERT_TRUE(Check({"drill"}));
    const Ref<Node> board = Node::Create("BoardButtons", centre->GetNode());
    const Ref<nvUIEventButton> second = Node::Create("drill", board)->AddComponent<nvUIEventButton>();
    second->EventName = "drill";
    centre->CheckButtonList(board, true);
    driver.Wait(0.1);
    EXPECT_TRUE(second->ActiveSelf()) << "it shows the event that plays";
    EXPECT_EQ(centre->GetEventButton("drill"), second) << "and earned items fly to it";

    const Ref<nvUIEventButton> first = buttons->GetComponentInChildren<nvUIEventButton>(Inactive::Include);
    ASSERT_TRUE(Check({"drill"}));
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(centre->GetEventButton("drill"), first);
}

}  // namespace

namespace {

TEST_F(EventCenter, AHookDecidesWhoMayPlayAndOneThatThrowsStopsNothing) {
    nvUIEventHooks::Register("drill", {.IsTarget = [](const nvUIEventHookContext&) { return false; }});
    ASSERT_TRUE(Check({"drill"}));
    EXPECT_EQ(State("drill"), nvUIEventState::None);

    const auto fail = [](const nvUIEventHookContext&) -> bool { throw std::runtime_error("down"); };
    nvUIEventHooks::Register("drill", {.IsTarget = fail,
                                       .Settle = [](const nvUIEventHookContext&) -> std::vector<nvItemPtr> { throw 3; },
                                       .CanBuyPackage = fail});
    ASSERT_TRUE(Check({"drill"}));
    EXPECT_EQ(State("drill"), nvUIEventState::Play);
    EXPECT_TRUE(centre->IsBuyPackage("drill"));
    EXPECT_TRUE(centre->SettleEventItemsNow("drill", 2).empty());
}

}  // namespace

namespace {

TEST_F(EventCenter, ACheckWaitsForAMainThatLoadsInTheBackground) {
    bool ended = false;
    buttons = Node::Create("DrillButtons", centre->GetNode());
    Node::Create("drill4", buttons)->AddComponent<nvUIEventButton>()->EventName = "drill4";
    centre->CheckButtonList(buttons, true, [&ended] { ended = true; });
    bool later = false;
    centre->CheckButtonList(buttons, true, [&later] { later = true; });
    EXPECT_FALSE(ended) << "the main is still loading";
    EXPECT_EQ(centre->GetEventMain("drill4"), nullptr);
    driver.Wait(0.1);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(later) << "the check that waited ran after it";
    EXPECT_EQ(State("drill4"), nvUIEventState::Play);
    EXPECT_NE(centre->GetEventMain("drill4"), nullptr);
}

}  // namespace

namespace {

TEST(EventRewardStarts, ABoxSlotSpreadsOverItsContentsAndEachRewardStartsAtItsSlot) {
    int cued = 0;
    auto options = std::make_shared<RewardCeremonyOptions>();
    options->startPositions = {{1, 1}, {0, 0}, {3, 3}};
    options->startDelays = {0.1f, 0.2f, 0.3f};
    options->startCues = {nullptr, nullptr, [&cued] { ++cued; }};
    options->startCueLead = 0.5f;

    // Two plain items, then the box's slot spread over its three contents.
    const nvUIEventCenter::Options spread = nvUIEventCenter::SpreadBoxSlot(options, 2, 5);
    ASSERT_EQ(spread->startPositions.size(), 5u);
    EXPECT_EQ(spread->startPositions[4], (Vec2{3, 3}));
    EXPECT_EQ(spread->startDelays, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.3f, 0.3f}));
    ASSERT_EQ(spread->startCues.size(), 5u);
    EXPECT_TRUE(spread->startCues[2]) << "the first content keeps the box slot's cue";
    EXPECT_FALSE(spread->startCues[3] || spread->startCues[4]);
    EXPECT_EQ(options->startPositions.size(), 3u) << "the caller's options stay as they were";
    EXPECT_EQ(nvUIEventCenter::SpreadBoxSlot(options, 3, 5), options) << "a box past the slots keeps the options";

    RewardList rewards;
    for (int i = 0; i < 6; ++i) rewards.push_back(Reward_SQ::Make("gold", 1, Vec2{9, 9}));
    nvUIEventCenter::ApplyStartPositions(rewards, spread);
    EXPECT_EQ(rewards[0]->startPosition, (Vec2{1, 1}));
    EXPECT_FLOAT_EQ(rewards[0]->appearDelay, 0.1f);
    EXPECT_FLOAT_EQ(rewards[0]->appearCueLead, 0) << "no cue, no lead";
    EXPECT_EQ(rewards[1]->startPosition, (Vec2{9, 9})) << "a zero slot leaves the reward where it was";
    EXPECT_EQ(rewards[3]->startPosition, (Vec2{3, 3}));
    ASSERT_TRUE(rewards[2]->appearCue);
    rewards[2]->appearCue();
    EXPECT_EQ(cued, 1);
    EXPECT_FLOAT_EQ(rewards[2]->appearCueLead, 0.5f);
    EXPECT_EQ(rewards[5]->startPosition, (Vec2{9, 9})) << "a reward past the slots keeps its start";
}

}  // namespace
