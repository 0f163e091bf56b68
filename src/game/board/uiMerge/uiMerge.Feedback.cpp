#include "engine/core/Numbers.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Routine.h"
#include "framework/services/sound/GameSnd.h"
#include "game/board/feedback/BoardEffects.h"
#include "game/board/popups/uiNewMakeItem.h"
#include "game/board/uiMerge/uiMerge.State.h"

namespace {
constexpr int kTopComboSound = 12;
/// After the board opens, past the frames of its coming.
constexpr float kSoundsAheadDelay = 1;

std::string ComboSound(int step) {
    return "m_combo" + std::to_string(step);
}
}  // namespace

void uiMerge::LuckyEffect(const std::string& name, Vec2 position) {
    View->Effects->Lucky(name, position);
}

void uiMerge::ShakeBoard(float strength, bool boardFull) {
    ShakeBody(View->MergeGroup, m_state->m_vec3BoardPos, strength, boardFull);
    if (boardFull && !InventoryButton->ActiveSelf()) m_state->checkTutorialInventory();
}

void uiMerge::MergeEffectLevel(Vec2 position, float ratio, bool sound) {
    ratio = Clamp01(ratio);
    if (ratio == 1) Effect("MaxLevel", position);
    if (!sound) return;
    Effect("Merge", position);
    GameSnd::Play(ComboSound(Numbers::RoundToInt(ratio * kTopComboSound)), 0.7f + 0.3f * ratio);
}

Routine uiMerge::LoadPlaySoundsAhead() {
    co_await Seconds(kSoundsAheadDelay);
    // The piece that a producer makes, and each level of a merge.
    GameSnd::Load("create");
    for (int step = 0; step <= kTopComboSound; ++step) {
        co_await NextFrame();
        GameSnd::Load(ComboSound(step));
    }
}

void uiMerge::OpenNewItem(const std::string& id) {
    // The very first producer is introduced by this story, and the hint after it needs the board in sight.
    if (Main::IsPlayableStory("merge3-x") && !IsActiveSkill()) return;
    if (const auto popup = Main::GetUI<uiNewMakeItem>("NewMakeItem")) popup->Open(id);
}
