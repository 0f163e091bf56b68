#include "framework/foundation/random/nvRandom.h"

#include "engine/core/Random.h"
#include "engine/scene/Stage.h"
#include "framework/foundation/random/nvWell512.h"

namespace {

struct SharedGenerator : StageSystem {
    nvWell512 m_rand{nvRandom::NewSeed()};
};

}  // namespace

int nvRandom::Rand(int start, int end) {
    return Stage::System<SharedGenerator>().m_rand.Rand(start, end == -1 ? nvWell512::kNoBound : end);
}

float nvRandom::Rand(float start, float end) {
    return end == -1 ? Random::Range(0.f, start) : Random::Range(start, end);
}
bool nvRandom::IsProbability(float percent) {
    return Random::Value() < percent / 100;
}
uint32_t nvRandom::NewSeed() {
    return static_cast<uint32_t>(Random::Next()) | 1;
}
