#include "engine/animation/Rig.h"

#include <gmock/gmock.h>

#include <functional>
#include <set>

#include "engine/animation/Animator.h"
#include "engine/animation/RigData.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/scene/Screens.h"
#include "engine/ui/Image.h"
#include "support/StageTest.h"

namespace {

constexpr const char* kBase = R"(<Rig>
  <Bone name="arm" at="100 0" rotate="90"><Slot name="hand" at="50 0" sprite="circle" size="20" group="flesh"/></Bone>
  <Skin name="default" flesh="#ff0000"/>
  <Skin name="ghost" hand="none"/>
  <Animation name="wave" length="1" ease="Linear">
    <arm rotate="0 -90"/><Event at="0" name="begin"/><Event at="0.5" name="half"/>
  </Animation>
  <Animation name="idle {skin}_idle" like="wave" length="2"/>
</Rig>)";

std::shared_ptr<const RigData> Read(const std::string& text) {
    return RigData::Load("test", [&](const std::string& name) -> std::optional<std::string> {
        if (name == "test") return text;
        return name == "base" ? std::optional(kBase) : std::nullopt;
    });
}

class RigTest : public StageTest {
protected:
    RigTest() {
        rig->SetRig(Read(R"(<Rig extends="base"><Bone name="arm" at="200 0"/></Rig>)"));
        rig->OnEvent.Subscribe(rig, [this](const std::string& name) { log += name + " "; });
        rig->OnAnimationComplete.Subscribe(rig, [this](const std::string& name) { log += name + "! "; });
    }

    Ref<Rig> rig = Make<Rig>();
    std::string log;
};

TEST_F(RigTest, PosesBonesThroughTheirParentsAndBlendsBetweenAnimations) {
    const auto handIsAt = [&](Vec2 place) { return Distance(rig->BonePosition("hand"), place) < 0.01f; };
    EXPECT_TRUE(handIsAt({2, 0.5f}));
    rig->Play("wave");
    RunSeconds(2);
    EXPECT_TRUE(handIsAt({2.5f, 0}));
    rig->Play("idle");
    EXPECT_TRUE(handIsAt({2.5f, 0}));
    rig->Seek(0);
    EXPECT_TRUE(handIsAt({2, 0.5f}));
}

TEST_F(RigTest, SkinsSwapAndTintSlots) {
    ASSERT_EQ(rig->GetMesh().VertexCount(), 4);
    EXPECT_EQ(rig->GetMesh().Vertices()[0].color.g, 0);
    EXPECT_FALSE(rig->SetSkin("nobody"));
    EXPECT_TRUE(rig->Play("ghost_idle"));
    EXPECT_EQ(rig->Skin(), "ghost");
    EXPECT_TRUE(rig->GetMesh().IsEmpty());
    EXPECT_FALSE(rig->HasAnimation("nobody_idle"));
}

TEST_F(RigTest, EveryLoopRaisesItsEventsAndCompletionAtItsTimeScale) {
    int completions = 0;
    rig->Play("wave", true);
    rig->OnComplete(rig, [&] { ++completions; });
    EXPECT_FALSE(rig->Play("missing"));
    rig->TimeScale = 2;
    stage.Step(1.1f);
    EXPECT_EQ(log, "begin half wave! begin half wave! begin ");
    EXPECT_EQ(completions, 2);
}

TEST_F(RigTest, AFigureThatIdlesUnderAWindowsDimRestsThereAndGoesOnFromWhereItStood) {
    rig->OnEvent.Unsubscribe(rig);
    rig->OnAnimationComplete.Unsubscribe(rig);
    rig->RestsUnderDim = true;
    rig->Play("wave", true);
    stage.Step(0.25f);
    const Ref<Node> dim = Screens::InstantiateText(R"(<Image anchor="fill" color="#0008"><ScreenDim/></Image>)");
    stage.Step(0.5f);
    EXPECT_FLOAT_EQ(rig->Time(), 0.25f);
    // It plays on where it was not asked to rest, plays once, or someone waits on its cycles or its events.
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    const Case playing[] = {
        {"not asked", [&] { rig->RestsUnderDim = false; }},
        {"played once", [&] { rig->Play("wave"); }},
        {"waited on", [&] { rig->OnComplete(rig, [] {}); }},
        {"heard", [&] { rig->OnEvent.Subscribe(rig, [](const std::string&) {}); }},
    };
    for (const auto& [name, make] : playing) {
        SCOPED_TRACE(name);
        rig->RestsUnderDim = true;
        rig->Play("wave", true);
        rig->OnEvent.Unsubscribe(rig);
        make();
        stage.Step(0.25f);
        EXPECT_FLOAT_EQ(rig->Time(), 0.25f);
    }
    rig->OnEvent.Unsubscribe(rig);
    rig->Play("wave", true);
    stage.Step(0.1f);
    EXPECT_FLOAT_EQ(rig->Time(), 0);
    dim->DestroyNow();
    stage.Step(0.1f);
    EXPECT_FLOAT_EQ(rig->Time(), 0.1f);
}

TEST_F(RigTest, QueueStartsAtTheCyclesEndOrAfterItsDelay) {
    struct Case {
        bool loop;
        float delay, startsAt;
    };
    for (const auto [loop, delay, startsAt] : {Case{false, 0, 1}, {true, 0, 1}, {true, 2.25f, 2.25f}, {false, 3, 3}}) {
        rig->Play("wave", loop);
        rig->Queue("idle", true, delay);
        RunSeconds(startsAt - 0.1f);
        EXPECT_EQ(rig->CurrentAnimation(), "wave");
        RunSeconds(0.3f);
        EXPECT_EQ(rig->CurrentAnimation(), "idle");
        EXPECT_NEAR(rig->Time(), 0.2f, 0.001f);
    }
}

TEST_F(RigTest, AListenerMayReplaceTheRigMidway) {
    rig->Play("wave");
    rig->OnEvent.Subscribe(rig, [&](const std::string&) { rig->SetRig(Read("<Rig/>")); });
    stage.Step(5);
    EXPECT_EQ(log, "begin ");
}

TEST(RigFiles, FaultsNameTheirLine) {
    const auto second = [](std::string body) { return "<Rig extends='base'>\n" + body + "</Rig>"; };
    for (const std::string& text :
         {second("<Bone>"), second("<Bone name='a' at='x'/>"), second("<Bone name='a' sprite='b'/>"),
          second("<Skin name='s' foot='none'/>"), second("<Animation name='a'><leg x='1'/></Animation>"),
          second("<Animation name='a'><arm x='0 1'/></Animation>"), second("<Animation name='a' like='b'/>"),
          second("<Animation name='a'><arm x='1:0 0:1'/></Animation>"),
          second("<Animation name='a'><arm x=''/></Animation>"),
          second("<Animation name='a'><arm x='0:0:Wobbly'/></Animation>"), std::string("\n<Rig extends='test'/>")}) {
        EXPECT_THAT([&] { Read(text); }, testing::ThrowsMessage<RigError>(testing::StartsWith("rigs/test.xml:2:")))
            << text;
    }
}

TEST_F(RigTest, EveryPackagedRigLoadsAndHasItsSprites) {
    const auto files = Files::List(Paths::Content() / "rigs", ".xml");
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        const auto data = RigData::Find(file.stem().string());
        ASSERT_TRUE(data);
        for (const std::string& sprite : data->Sprites()) EXPECT_TRUE(Sprite::Find(sprite)) << file << ": " << sprite;
    }
}

// What a figure in any of its skins draws from, so that those pages can go up before it first shows.
TEST_F(RigTest, ItsPagesAreThoseOfThePartsInAllItsSkinsEachOnce) {
    for (const char* name : {"guest_man", "guest_girl", "hand"}) {
        ASSERT_TRUE(rig->SetRig(name)) << name;
        std::set<Texture*> wanted;
        for (const std::string& sprite : RigData::Find(name)->Sprites())
            wanted.insert(Sprite::Find(sprite)->texture.get());
        const std::vector<Texture*> pages = rig->Pages();
        EXPECT_EQ(std::set<Texture*>(pages.begin(), pages.end()), wanted) << name;
        EXPECT_EQ(pages.size(), wanted.size()) << name;
    }
}

class ClipHolder : public Component {
public:
    static void Describe(Schema<ClipHolder>& schema) { schema.Handler("OnHold", &ClipHolder::OnHold); }
    void OnHold(float speed) { GetComponent<Animator>()->Speed = speed; }
};
REGISTER_COMPONENT(ClipHolder, Component);

TEST_F(RigTest, AClipMovesNodesFromWhereTheyStoodAndCallsHandlers) {
    const auto root =
        Screens::InstantiateText(R"(<Node><Animator/><ClipHolder/><Image name="card" pos="10 5"/></Node>)");
    const auto animator = root->GetComponent<Animator>();
    const auto card = root->Find("card");
    animator->SetClips(Read(R"(<Rig><Animation name="in" length="2" ease="Linear">
        <card x="0 100" alpha="0 1" active="0:1 1.5:0"/><Event at="1" name="OnHold" value="0"/></Animation></Rig>)"));
    animator->Play("in");
    stage.Step(5);
    EXPECT_EQ(card->AnchoredPosition(), (Vec2{60, 5}));
    EXPECT_FLOAT_EQ(card->GetComponent<Image>()->Alpha(), 0.5f);

    animator->Play("in", 0.8f);
    EXPECT_NEAR(card->AnchoredPosition().x, 90, 0.01f);
    EXPECT_FALSE(card->ActiveSelf());
}

}  // namespace
