#include "engine/core/Numbers.h"
#include "engine/render/Graphic.h"
#include "framework/services/sound/GameSnd.h"
#include "game/board/feedback/BoardEffects.h"
#include "game/board/popups/uiNewMakeItem.h"
#include "game/board/uiMerge/uiMerge.State.h"

namespace {
constexpr int kTopComboSound = 12;
constexpr float kGlowFadeSeconds = 0.2f;
}  // namespace

void uiMerge::EffectText(std::string_view message, Vec2 position, bool consecutively) {
    View->Effects->ShowText(message, position, consecutively);
}

void uiMerge::HideEffectText(std::string_view code) {
    View->Effects->HideText(code);
}

bool uiMerge::Effect(std::string_view name, Vec2 position, std::optional<std::string_view> sound) {
    return View->Effects->Effect(name, position, sound);
}

void uiMerge::LuckyEffect(const std::string& name, Vec2 position) {
    View->Effects->Lucky(name, position);
}

void uiMerge::ShakeBoard(float strength, bool boardFull) {
    Node* group = View->MergeGroup;
    GameSnd::Play("pingpong", strength);
    Tween::KillAll(group);
    group->SetAnchoredPosition(m_state->m_vec3BoardPos);
    Tween::ShakePosition(group, Vec2{5.6f, 5.6f} * strength, 0.5f, 30, 0);
    if (boardFull) EffectText("#board_full", Position());
}

void uiMerge::MergeEffectLevel(Vec2 position, float ratio, bool sound) {
    ratio = Clamp01(ratio);
    if (ratio == 1) Effect("MaxLevel", position);
    if (!sound) return;
    Effect("Merge", position);
    GameSnd::Play("m_combo" + std::to_string(Numbers::RoundToInt(ratio * kTopComboSound)), 0.7f + 0.3f * ratio);
}

void uiMerge::NewItem(Vec2 position) {
    if (Player::inst()->GetLevel() < 1) return;
    const Vec2 below = position - Vec2{0, 0.37f};
    HideEffectText("max_level");
    EffectText("#newitem", below);
    Effect("NewItem", below, "new_item");
}

void uiMerge::OpenNewItem(const std::string& id) {
    // The very first producer is introduced by this story, and the hint after it needs the board in sight.
    if (Main::IsPlayableStory("merge3-x") && !IsActiveSkill()) return;
    if (const auto popup = Main::GetUI<uiNewMakeItem>("NewMakeItem")) popup->Open(id);
}

void uiMerge::JoinHitEffect(Vec2 position) {
    Graphic* glow = View->MergeEffect;
    glow->SetActive(true);
    glow->GetNode()->SetPosition(position);
    Tween::KillAll(glow);
    glow->SetColor(Color::White().WithAlpha(0));
    Tween::Fade(glow, 1, kGlowFadeSeconds);
}

void uiMerge::UnJoinHitEffect() {
    Graphic* glow = View->MergeEffect;
    if (!glow->ActiveSelf()) return;
    Tween::KillAll(glow);
    Tween::Fade(glow, 0, kGlowFadeSeconds).OnComplete(this, [glow] { glow->SetActive(false); });
}
