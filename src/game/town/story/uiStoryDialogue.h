#pragma once

#include <functional>
#include <string>

#include "engine/animation/Ease.h"
#include "game/shell/GamePopup.h"

class Button;
class Image;
class Label;
class Typewriter;
struct CStory;
struct CStoryDialogue;

/// The screen "StoryDialogue": plays the lines of a story one tap at a time, with up to two characters and a typed
/// text, and then marks the story as seen and starts whatever follows it.
class uiStoryDialogue : public GamePopup {
public:
    /// Hears the id of the story that ended.
    using CloseAction = std::function<void(const std::string&)>;

    static void Describe(Schema<uiStoryDialogue>& schema);

    void SetStory(const CStory& story);
    /// Shows line `step` of a dialogue, or ends the story past the last. Step 0 always replaces the action.
    void NextDialog(std::string dialogueCode, int step, CloseAction onClose = {});

    void OnClickNextDialog();
    /// Completes the typing, or else goes on.
    void OnClickFastNext();
    /// Ends the story, and the intro with it.
    void OnClickFastSkip();

    void Open() { show(); }
    void onCreate() override;
    void Close() override;
    void OnBackKeyClicked() override { OnClickNextDialog(); }

private:
    void ShowFrame(bool narrated);
    void DelayNextTap();
    void ShowCharacters();
    void FadeInLine();
    void StartLine();
    void PlayLineSound();
    void AnimateCharacters();
    void Spotlight(Node* rigs, Image* nameBox, bool speaks) const;
    void EndLines();
    void EndStory();
    void FinishSkip();

    float FadeInTime = 0.7f, FadeOutTime = 0.3f, TypingSpeed = 0.07f, SkipDelayTime = 1;
    Color InActiveColor{0.5f, 0.5f, 0.5f, 1}, InActiveCharColor{0.5f, 0.5f, 0.5f, 1}, ActiveColor;
    Ease FadeInEase = Ease::OutQuad, FadeOutEase = Ease::InQuad;
    Ref<Image> BackgroundImage;
    Ref<Node> DialogueGroup;
    Ref<Typewriter> DialogueText, Start1DialogueText;
    /// Each holds a child a character.
    Ref<Node> MainCharRig, SubCharRig;
    Ref<Label> MainCharNameText, SubCharNameText;
    Ref<Image> MainCharNameBox, SubCharNameBox;
    /// The next line can be asked for while it is enabled.
    Ref<Button> SkipButton;
    Ref<Node> FastSkipButton;

    /// The typewriter in use.
    Ref<Typewriter> DialogueTypeText;
    std::string m_sStory, m_sFollowUp, m_sDialogue;
    int m_nStep = 0;
    CStoryDialogue* m_cStoryDialogue = nullptr;
    CloseAction m_actOnClose;
    bool m_bFadeOut = false;
    /// The music stops when this screen closes.
    bool m_bPlayMusic = false;
    /// The second character is the common figure in a skin.
    bool m_bSubCharacter = false;
    bool m_bSkipping = false;
};
