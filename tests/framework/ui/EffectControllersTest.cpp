#include "engine/render/Effects.h"
#include "framework/ui/effects/nvRadialColorRevealController.h"
#include "framework/ui/nvLoading.h"
#include "support/StageTest.h"

namespace {

using EffectControllers = StageTest;

TEST_F(EffectControllers, ARevealRunsOnRealTimeOnItsOwnMaterialAndOnlyTheLastOneCallsBack) {
    const Ref<Node> piece = Screens::InstantiateText(
        R"(<Image material="UI/nvRadialColorReveal"><nvRadialColorRevealController duration="1"/></Image>)");
    const Ref<Node> twin = piece->Clone(nullptr);
    const auto shown = [](Node* node) { return node->GetComponent<Graphic>()->GetMaterial()->GetFloat("_Progress"); };
    const auto reveal = piece->GetComponent<nvRadialColorRevealController>();
    reveal->SetProgress(1.5f);
    EXPECT_EQ(shown(piece), 1);

    std::string calls;
    Time::SetScale(0);
    reveal->PlayReveal([&] { calls += "first"; });
    RunSeconds(0.5f);
    reveal->PlayReveal([&] { calls += "second"; });
    EXPECT_EQ(shown(piece), 0);
    RunSeconds(1.1f);
    EXPECT_EQ(calls, "second");
    EXPECT_EQ(shown(piece), 1);
    EXPECT_EQ(shown(twin), 0);
}

TEST_F(EffectControllers, ADelayStartsAfreshAfterADisable) {
    const Ref<Node> node = Screens::InstantiateText(R"(
        <Image><ShineEffect/><nvUIShinyController Effect="Rotation" InitialPlayDelay="1" LoopCnt="1"/></Image>)");
    const Ref<ShineEffect> shine = node->GetComponent<ShineEffect>();
    RunSeconds(0.8f);
    node->SetActive(false);
    RunSeconds(1);
    node->SetActive(true);
    RunSeconds(0.8f);
    EXPECT_EQ(shine->Rotation, -90);
    RunSeconds(1.5f);
    EXPECT_EQ(shine->Rotation, 90);
}

using BusyIndicator = StageTest;

TEST_F(BusyIndicator, KeepsOnlyItsLatestTimeOut) {
    const auto loading =
        Screens::InstantiateText(R"(<nvLoading active="false" TimeOutHide="2"/>)")->GetComponent<nvLoading>();
    loading->SetTimeOut(3);
    RunSeconds(2.5f);
    EXPECT_TRUE(loading->IsShow());
    loading->SetTimeOut(3);
    RunSeconds(2.9f);
    EXPECT_TRUE(loading->IsShow());
    RunSeconds(0.2f);
    EXPECT_FALSE(loading->IsShow());

    loading->SetTimeOut(1);
    loading->Hide();
    loading->Show();
    RunSeconds(1.9f);
    EXPECT_TRUE(loading->IsShow());
    RunSeconds(0.2f);
    EXPECT_FALSE(loading->IsShow());
}

}  // namespace
