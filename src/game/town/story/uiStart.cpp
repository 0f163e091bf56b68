#include "game/town/story/uiStart.h"

#include "engine/animation/Tween.h"
#include "engine/render/Effects.h"
#include "framework/foundation/nvTransform.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(uiStart, GamePopup);
REGISTER_COMPONENT(uiStory_start1, Component);

namespace {

/// The number of intro stories seen, or `kIntroDone`.
constexpr const char* kIntroProgress = "Tut_Start";
constexpr int kIntroDone = -1;

}  // namespace

void uiStart::MarkIntroDone() {
    Player::DB2->SetInt(kIntroProgress, kIntroDone);
}

void uiStart::Open() {
    show();
    const std::string story = fmt::format("start{}", Player::DB2->GetInt(kIntroProgress) + 1);
    if (!nvTransform::AllHideChildsMatch(GetNode(), story)) {
        hide();
        MarkIntroDone();
        return Main::StartGame();
    }
    const bool started = Main::StartStory(story, Owned(this, [this](const std::string&) { OnCloseStep(); }));
    if (!started) OnCloseStep();
}

void uiStart::OnCloseStep() {
    // A skipped intro must stay done: counting on from there would begin it again.
    if (Player::DB2->GetInt(kIntroProgress) != kIntroDone)
        Player::DB2->AddInt(kIntroProgress, std::max(Main::Num1(), 1));
    Open();
}

void uiStory_start1::Start() {
    const Ref<ToneEffect> blur = GetComponent<ToneEffect>();
    Tween::Value(blur, 1, 0, 3, [blur](float factor) { blur->BlurFactor = factor; }).SetEase(Ease::InQuad);
}
