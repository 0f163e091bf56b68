#include "game/town/story/uiStoryDialogue.h"

#include "engine/animation/Rig.h"
#include "engine/animation/Tween.h"
#include "engine/core/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Typewriter.h"
#include "framework/foundation/nvTransform.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "game/shell/Main/Main.h"
#include "game/shell/PrepareArt.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/town/StoryTables.h"
#include "game/town/Clips.h"
#include "game/town/story/uiStart.h"

REGISTER_COMPONENT(uiStoryDialogue, GamePopup);

namespace {

/// The one dialogue that is told over its picture, with no text box and no way to skip it.
constexpr std::string_view kNarratedDialogue = "start1";
constexpr std::string_view kNobody = "none";
constexpr float kListenerScale = 0.7f;
constexpr float kTurnSeconds = 0.3f;
constexpr float kSlowFadeSeconds = 1.5f;

void ShowName(Image& box, Label& name, const std::string& character) {
    box.SetActive(character != kNobody);
    name.SetText(character == kNobody ? std::string() : nvLangMng::GetText("CHAR_" + character));
}

std::string SubAnimation(const CStoryDialogue& line) {
    if (line.SubEmotion == "act_s" && Strings::Contains(line.SubChar, "manager_")) return line.SubChar + "_act";
    const bool emotes = line.IsSubCharSelect && !line.SubEmotion.empty() && line.SubEmotion != kNobody;
    return emotes ? line.SubEmotion : "idle";
}

}  // namespace

void uiStoryDialogue::Describe(Schema<uiStoryDialogue>& schema) {
    schema.Field("FadeInTime", &uiStoryDialogue::FadeInTime)
        .Field("FadeOutTime", &uiStoryDialogue::FadeOutTime)
        .Field("TypingSpeed", &uiStoryDialogue::TypingSpeed)
        .Field("SkipDelayTime", &uiStoryDialogue::SkipDelayTime)
        .Field("InActiveColor", &uiStoryDialogue::InActiveColor)
        .Field("InActiveCharColor", &uiStoryDialogue::InActiveCharColor)
        .Field("FadeInEase", &uiStoryDialogue::FadeInEase)
        .Field("FadeOutEase", &uiStoryDialogue::FadeOutEase)
        .Field("BackgroundImage", &uiStoryDialogue::BackgroundImage)
        .Field("DialogueGroup", &uiStoryDialogue::DialogueGroup)
        .Field("DialogueText", &uiStoryDialogue::DialogueText)
        .Field("Start1DialogueText", &uiStoryDialogue::Start1DialogueText)
        .Field("MainCharRig", &uiStoryDialogue::MainCharRig)
        .Field("SubCharRig", &uiStoryDialogue::SubCharRig)
        .Field("MainCharNameText", &uiStoryDialogue::MainCharNameText)
        .Field("SubCharNameText", &uiStoryDialogue::SubCharNameText)
        .Field("MainCharNameBox", &uiStoryDialogue::MainCharNameBox)
        .Field("SubCharNameBox", &uiStoryDialogue::SubCharNameBox)
        .Field("SkipButton", &uiStoryDialogue::SkipButton)
        .Field("FastSkipButton", &uiStoryDialogue::FastSkipButton)
        .Handler("OnClickNextDialog", &uiStoryDialogue::OnClickNextDialog)
        .Handler("OnClickFastNext", &uiStoryDialogue::OnClickFastNext)
        .Handler("OnClickFastSkip", &uiStoryDialogue::OnClickFastSkip);
}

void uiStoryDialogue::onCreate() {
    ActiveColor = MainCharNameBox->GetColor();
}

void uiStoryDialogue::SetStory(const CStory& story) {
    m_sStory = story.Code;
    m_sFollowUp = story.CallBack;
    if (m_sFollowUp.empty() && Strings::Contains(m_sStory, "-x")) m_sFollowUp = Strings::Replace(m_sStory, "-x", "");
    m_bFadeOut = false;
}

// ---- Showing a line

void uiStoryDialogue::NextDialog(std::string dialogueCode, int step, CloseAction onClose) {
    ShowFrame(dialogueCode == kNarratedDialogue);
    Tween::KillAll(SkipButton->GetNode());
    SkipButton->SetEnabled(false);
    if (m_bFadeOut) return EndLines();

    if (step == 0 || onClose) m_actOnClose = std::move(onClose);
    m_sDialogue = std::move(dialogueCode);
    m_nStep = step;
    m_cStoryDialogue = GameDataManager::inst()->StoryDialogueManager->GetStoryDialogue(m_sDialogue, step);
    if (!m_cStoryDialogue) return EndLines();

    DelayNextTap();
    ShowCharacters();
    FadeInLine();
}

void uiStoryDialogue::ShowFrame(bool narrated) {
    if (!isVisible()) {
        show();
        m_bPlayMusic = false;
        Main::ShowBanner();
    }
    DialogueGroup->SetActive(!narrated);
    FastSkipButton->SetActive(!narrated);
    Start1DialogueText->SetActive(narrated);
    DialogueTypeText = narrated ? Start1DialogueText : DialogueText;
    DialogueTypeText->Stop();
    DialogueTypeText->GetLabel().SetText("");
}

void uiStoryDialogue::DelayNextTap() {
    SkipButton->GetNode()->SetScale(0);
    Tween::Scale(SkipButton->GetNode(), 1, 0.3f)
        .SetEase(Ease::OutBack)
        .SetDelay(SkipDelayTime)
        .OnComplete(this, [this] { SkipButton->SetEnabled(true); });
}

void uiStoryDialogue::ShowCharacters() {
    const CStoryDialogue& line = *m_cStoryDialogue;
    nvTransform::AllHideChilds(MainCharRig, line.MainChar);
    m_bSubCharacter = !nvTransform::AllHideChildsIndexOf(SubCharRig, line.SubChar) && line.SubChar != kNobody;
    if (m_bSubCharacter) {
        const Ref<Node> figure = nvTransform::AllHideChildsIndexOf(SubCharRig, "character");
        // Dressed before any fade, which would otherwise show the last story's character.
        const Ref<Rig> rig = figure ? figure->GetComponentInChildren<Rig>() : nullptr;
        if (rig && rig->Skin() != line.SubChar) Main::ChangeCharacterSkin(rig, line.SubChar);
    }
    ShowName(*MainCharNameBox, *MainCharNameText, line.MainChar);
    ShowName(*SubCharNameBox, *SubCharNameText, line.SubChar);
    if (m_nStep == 0 && line.IsSubCharSelect) {
        MainCharRig->SetScale(kListenerScale);
        SubCharRig->SetScale(1);
    }
}

void uiStoryDialogue::FadeInLine() {
    std::string& effect = m_cStoryDialogue->Effect;
    float seconds = FadeInTime;
    if (effect == "sfadein") {
        seconds = kSlowFadeSeconds;
        effect = "bfadein";
    }
    m_bFadeOut = effect == "fadeout";
    Tween::KillAll(BackgroundImage);
    if (effect != "bfadein" && effect != "fadein") return StartLine();

    BackgroundImage->SetColor({0, 0, 0, effect == "bfadein" ? 1.f : 0.f});
    Tween::Fade(BackgroundImage, m_cStoryDialogue->BackAlpha, seconds).SetEase(FadeInEase).OnComplete(this, [this] {
        StartLine();
    });
}

void uiStoryDialogue::StartLine() {
    BackgroundImage->SetAlpha(m_cStoryDialogue->BackAlpha);
    PlayLineSound();
    AnimateCharacters();
    DialogueTypeText->Type(nvLangMng::GetText("DIALOGUE_" + m_cStoryDialogue->ID), TypingSpeed);
}

void uiStoryDialogue::PlayLineSound() {
    const std::string& sound = m_cStoryDialogue->Sound;
    if (sound.size() <= 1) return;
    if (Strings::Contains(sound, ":stop")) {
        m_bPlayMusic = true;
        return;
    }
    const std::optional<std::string> name = Clips::Packaged(sound.substr(0, sound.find(':')));
    if (!name) return;
    if (Strings::Contains(sound, ":loop"))
        GameSnd::PlayMusic(*name);
    else
        GameSnd::Play(*name);
}

void uiStoryDialogue::AnimateCharacters() {
    const CStoryDialogue& line = *m_cStoryDialogue;
    if (!line.IsSubCharSelect && line.MainChar == kNobody) return;

    Spotlight(MainCharRig, MainCharNameBox, !line.IsSubCharSelect);
    if (line.IsSubCharSelect) {
        Main::SetIdle(MainCharRig);
    } else if (line.MainEmotion.size() > 2 && line.MainEmotion != kNobody) {
        if (const auto rig = MainCharRig->GetComponentInChildren<Rig>()) Main::SetAnimation(rig, line.MainEmotion);
    }
    if (line.SubChar == kNobody) return;

    Spotlight(SubCharRig, SubCharNameBox, line.IsSubCharSelect);
    if (const auto rig = SubCharRig->GetComponentInChildren<Rig>()) Main::SetAnimation(rig, SubAnimation(line));
}

void uiStoryDialogue::Spotlight(Node* rigs, Image* nameBox, bool speaks) const {
    Tween::KillAll(rigs);
    Tween::Scale(rigs, speaks ? 1 : kListenerScale, kTurnSeconds);
    for (const Ref<Rig>& rig : rigs->GetComponentsInChildren<Rig>())
        rig->SetColor(speaks ? Color::White() : InActiveCharColor);
    nameBox->SetColor(speaks ? ActiveColor : InActiveColor);
}

// ---- Taps

void uiStoryDialogue::OnClickNextDialog() {
    if (!SkipButton->Enabled() || m_bSkipping) return;
    GameSnd::Play("click");
    NextDialog(m_sDialogue, m_nStep + 1);
}

void uiStoryDialogue::OnClickFastNext() {
    if (!DialogueTypeText || !DialogueTypeText->CanSkip()) return OnClickNextDialog();
    GameSnd::Play("click");
    DialogueTypeText->Complete();
}

void uiStoryDialogue::OnClickFastSkip() {
    if (std::exchange(m_bSkipping, true)) return;
    // A fade-out that ran on would end the story a second time.
    Tween::KillAll(BackgroundImage);
    uiStart::MarkIntroDone();
    // The town and the board would not start their music again.
    if (!Main::IsLobby() && !Main::IsUIVisible("Merge")) {
        GameSnd::StopMusic();
        // The board opens once the screen has faded out: its pages go up meanwhile, rather than in its first frame.
        if (const Ref<zViewBehaviour> board = Main::GetUI("Merge")) PrepareShownArt(*board->GetNode());
    }
    Main::ScreenTransitionOut(Owned(this, [this] { FinishSkip(); }));
}

void uiStoryDialogue::FinishSkip() {
    m_bSkipping = false;
    Close();
    Main::GetUI<GamePopup>("Story")->Close();
    if (Main::IsLobby() || Main::IsUIVisible("Merge")) {
        Main::ScreenTransitionIn({});
    } else {
        Main::OpenUI("Merge", false);
    }
    EndStory();
}

// ---- The end

void uiStoryDialogue::Close() {
    if (!isVisible()) return;
    if (m_bPlayMusic) GameSnd::StopMusic();
    if (DialogueTypeText) DialogueTypeText->Stop();
    Tween::KillAll(BackgroundImage);
    hide();
    Main::HideBanner();
}

void uiStoryDialogue::EndLines() {
    Tween::KillAll(BackgroundImage);
    if (!m_bFadeOut) return EndStory();
    DialogueGroup->SetActive(false);
    Tween::Fade(BackgroundImage, 1, FadeOutTime).SetEase(FadeOutEase).OnComplete(this, [this] { EndStory(); });
}

void uiStoryDialogue::EndStory() {
    m_bFadeOut = false;
    Close();
    // Copies, because the action may start another story on this screen.
    const std::string storyId = m_sStory;
    const std::string followUp = m_sFollowUp;
    const CloseAction onClose = std::exchange(m_actOnClose, {});

    Main::SetCloseStory(storyId);
    if (onClose) onClose(storyId);
    if (!followUp.empty()) Main::StartStory(followUp);
    Main::StartWaitingTutorial();
}
