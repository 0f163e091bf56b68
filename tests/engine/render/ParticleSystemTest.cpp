#include "engine/render/ParticleSystem.h"

#include "support/StageTest.h"

namespace {

class Particles : public StageTest {
protected:
    static Ref<ParticleSystem> System(const std::string& attributes, const std::string& children = {}) {
        return Screens::InstantiateText(fmt::format("<ParticleSystem {}>{}</ParticleSystem>", attributes, children))
            ->GetComponent<ParticleSystem>();
    }
};

TEST_F(Particles, AreEmittedAsSet) {
    struct Case {
        std::string attributes;
        float seconds;
        int count;
    };
    for (const auto& [attributes, seconds, count] : {
             Case{R"(burst="8")", 0.5f, 8},
             {R"(burst="8")", 1.2f, 0},
             {R"(burst="8" delay="1")", 0.5f, 0},
             {R"(burst="8" playOnEnable="false")", 0.5f, 0},
             {R"(burst="8" loop="true" lifetime="9")", 2.5f, 24},
             {R"(rate="10" duration="0.55" lifetime="9")", 2, 5},
             {R"(rate="1e30" limit="20")", 0.5f, 20},
             {R"(rate="10" loop="true" prewarm="true" lifetime="2.02")", 0, 20},
         }) {
        const Ref<ParticleSystem> system = System(attributes);
        RunSeconds(seconds);
        EXPECT_EQ(system->ParticleCount(), count) << attributes;
    }
}

TEST_F(Particles, AnEffectPlaysAsAWholeAndCleansUp) {
    const Ref<ParticleSystem> effect = System(R"(burst="1" playOnEnable="false" ending="destroy")",
                                              R"(<ParticleSystem burst="3" playOnEnable="false"/>)");
    RunSeconds(2);
    effect->Play();
    RunFrames();
    EXPECT_EQ(effect->GetNode()->Child(0)->GetComponent<ParticleSystem>()->ParticleCount(), 3);
    RunSeconds(1.1f);
    EXPECT_FALSE(effect);
}

TEST_F(Particles, InWorldSpaceStayBehindWhenTheirNodeMoves) {
    const Ref<ParticleSystem> system = System(R"(burst="1" speed="0" worldSpace="true")");
    RunFrames();
    system->GetNode()->SetLocalPosition({200, 0});
    RunFrames();
    system->GetMesh();
    EXPECT_NEAR(system->MeshBounds().Center().x, -200, 0.01f);
}

}  // namespace
