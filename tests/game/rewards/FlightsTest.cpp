#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "engine/animation/Rig.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Screens.h"
#include "game/events/common/nvUIEventItemNotifier.h"
#include "game/player/RewardHold.h"
#include "game/rewards/events/RigSequenceManager.h"
#include "game/rewards/events/UIEventRewardItem.h"
#include "game/rewards/flight/Panel_AddEventItemEffect.h"
#include "game/rewards/flight/UI_CometTrail.h"
#include "game/rewards/flight/UI_FlyingAssetController.h"
#include "game/rewards/flight/nvItemFlyEffect.h"

namespace {

class Flights : public testing::Test {
protected:
    Driver driver{{.launch = {.firstScene = ""}}};
};

TEST_F(Flights, EventItemsAreHeldBackUntilEachHasLandedOrThePanelHides) {
    const auto panel = Screens::Instantiate("EventItemFlights")->GetComponent<Panel_AddEventItemEffect>();
    const nvItemPtr item = nvItem::Make("star", 3);
    EXPECT_FALSE(panel->AddEventItem("Race", item, {}, true));

    std::vector<int64_t> held;
    const Ref<Node> button = Node::Create("Button");
    nvUIEventItemNotifier::Register("Race", button, button, [&](int) { held.push_back(RewardHold::Get("ev:Race")); });
    EXPECT_TRUE(panel->AddEventItem("Race", item, {1, 1}, true));
    EXPECT_TRUE(driver.WaitUntil([&] { return panel->IsAllRewardCompleted(); }, 2));
    EXPECT_EQ(held, (std::vector<int64_t>{3, 2, 1, 0}));

    panel->AddEventItem("Race", item, {1, 1}, true);
    driver.Wait(0.2);
    panel->SetActive(false);
    EXPECT_EQ(RewardHold::Get("ev:Race"), 0);
    panel->SetActive(true);
    driver.Wait(2);
    EXPECT_TRUE(panel->IsAllRewardCompleted());
    EXPECT_TRUE(driver.FindAll("EventItem").empty());
}

// A button destroyed without unregistering, as one of a screen that closed, is neither called nor flown to: the
// listener under it is again the newest.
TEST_F(Flights, AListenerWhoseOwnerIsGoneIsHeardNoMore) {
    const Ref<Node> stays = Node::Create("Stays"), goes = Node::Create("Goes");
    int heard = 0, heardGone = 0;
    nvUIEventItemNotifier::Register("Kites", stays, stays, [&](int count) { heard += count; });
    nvUIEventItemNotifier::Register("Kites", goes, goes, [&](int count) { heardGone += count; });
    ASSERT_EQ(nvUIEventItemNotifier::GetTopListener("Kites")->TargetPos, goes);
    goes->DestroyNow();

    nvUIEventItemNotifier::Notify("Kites", 2);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(heardGone, 0);
    ASSERT_NE(nvUIEventItemNotifier::GetTopListener("Kites"), nullptr);
    EXPECT_EQ(nvUIEventItemNotifier::GetTopListener("Kites")->TargetPos, stays);
    EXPECT_EQ(nvUIEventItemNotifier::GetListenerCount("Kites"), 1);
    stays->DestroyNow();
    EXPECT_EQ(nvUIEventItemNotifier::GetTopListener("Kites"), nullptr);
}

TEST_F(Flights, PointsAreSharedAmongTheIconsAndOnlyTheLastSaysSo) {
    const auto effect = Screens::InstantiateText(R"(
        <nvItemFlyEffect ItemPrefab="@icon" ItemPrefabGroup="@self" FlyTarget="@self"><Image id="icon"/></nvItemFlyEffect>)")
                            ->GetComponent<nvItemFlyEffect>();
    struct Case {
        int points, realPoints, bonus, icons;
    };
    effect->Add({}, 1, 1, [] { return false; });
    driver.Wait(3);
    for (const auto [points, realPoints, bonus, icons] : {Case{4, 10, 1, 4}, {-7, -1, 1, 7}, {120, -1, 2, 100}}) {
        float total = 0;
        std::vector<bool> lasts;
        effect->OnComplete = [&](float share, bool last) {
            total += share;
            lasts.push_back(last);
        };
        effect->Add({2, 2}, points, realPoints, {}, bonus);
        driver.Wait(4);
        ASSERT_EQ(std::ssize(lasts), icons);
        EXPECT_EQ(std::ranges::find(lasts, true), lasts.end() - 1);
        EXPECT_NEAR(total, realPoints == -1 ? points : realPoints, 0.01);
    }
}

TEST_F(Flights, ARibbonTapersFreezesWhenStoppedAndOtherwiseFadesAway) {
    const Ref<Node> node = Node::Create("Comet");
    const auto trail = node->AddComponent<UI_CometTrail>();
    const auto fly = [&] {
        for (int frame = 0; frame < 6; ++frame) {
            node->SetLocalPosition(node->LocalPosition() + Vec2{3, 0});
            driver.Step();
        }
    };
    fly();
    // Three points, a row of four corners each: clear at the edges, the fade along the ribbon clear at both ends.
    const auto vertices = trail->GetMesh().Vertices();
    ASSERT_EQ(vertices.size(), 12u) << "a point for every five units";
    EXPECT_NEAR(Distance(vertices[0].position, vertices[3].position), 30, 0.01);
    EXPECT_NEAR(Distance(vertices[8].position, vertices[11].position), 0, 0.01);
    for (const int edge : {4, 7}) EXPECT_EQ(vertices[edge].color.a, 0);
    for (const int head : {1, 2}) EXPECT_EQ(vertices[head].color.a, 0);
    for (const int middle : {5, 6}) EXPECT_GT(vertices[middle].color.a, 200);
    EXPECT_EQ(vertices[5].color, vertices[6].color) << "a flat middle";

    trail->StopTrail();
    driver.Wait(1);
    EXPECT_EQ(trail->GetMesh().VertexCount(), 12);
    trail->StartTrail();
    fly();
    driver.Wait(0.6);
    EXPECT_TRUE(trail->GetMesh().IsEmpty());
}

TEST_F(Flights, TheRibbonsOfManyIconsAreDrawnTogetherUnderThem) {
    const Ref<Node> hud = Screens::Instantiate("41-RewardHud");
    const Ref<Node> target = Node::Create("Target", hud);
    target->SetLocalPosition({0, 500});
    const Ref<Node> source = Node::Create("Source", hud);
    // Close together, so that each ribbon crosses the icons sent before it.
    for (int i = 0; i < 24; ++i) {
        source->SetLocalPosition({-100.f + 6 * i, -400.f + 5 * i});
        UI_FlyingAssetController::Instance->Fly("diamond", source->Position(), target);
    }
    driver.Wait(0.1);
    for (int frame = 0; frame < 4; ++frame) {
        driver.Wait(0.1);
        const Renderer::Stats stats = Renderer::Prepare();
        EXPECT_EQ(stats.graphics, 48) << "each icon and its ribbon";
        EXPECT_EQ(stats.drawCalls, 2);
    }
}

TEST_F(Flights, AnEventsBoxOpensOnlyOnATapAfterItHasWaitedOnce) {
    const auto tile = Screens::Instantiate("UIEventRewardItem")->GetComponent<UIEventRewardItem>();
    tile->Init("box_treasure_3", 1);
    int bursts = 0;
    tile->SetActionOnParticleActive([&] { ++bursts; });
    EXPECT_FALSE(tile->BoxRigEnd());
    driver.Run("wait 0.8\ntap Open\nwait 1.4");
    EXPECT_EQ(tile->GetComponentInChildren<Rig>()->CurrentAnimation(), "box_treasure_3_wait");
    driver.Run("tap Open\nwait 1");
    EXPECT_EQ(tile->GetComponentInChildren<Rig>()->CurrentAnimation(), "box_treasure_3_idle");
    EXPECT_EQ(bursts, 1);
}

}  // namespace
