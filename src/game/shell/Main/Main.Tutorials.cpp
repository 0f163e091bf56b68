#include "framework/services/sound/GameSnd.h"
#include "game/board/tutorial/TutorialMarkers.h"
#include "game/board/tutorial/grpTutorialHelp.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.State.h"
#include "game/shell/tutorial/highlightArea.h"
#include "game/shell/tutorial/rigHandAction.h"
#include "game/shell/tutorial/uiTutorial.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/town/StoryTables.h"
#include "game/town/story/uiStory.h"
#include "game/town/uiLobby/uiLobby.h"

namespace {

Ref<uiTutorial> TutorialUI() {
    return Main::GetUI<uiTutorial>("Tutorial");
}

const CStory* FindStory(const std::string& storyId) {
    return GameDataManager::inst()->StoryManager->GetStory(storyId);
}

void StopDragTutorial() {
    if (Main::IsUIVisible("Tutorial")) Main::MergeUI()->StopDragTutorial();
}

}  // namespace

bool Main::StartStory(const std::string& storyId, TextAction onClose) {
    if (MergeUI()->IsEventBoard()) return false;
    const CStory* story = FindStory(storyId);
    // A hint over a dialogue would take the taps meant for the dialogue.
    if (story && story->Type == "tutorial" && !IsCloseStory(story->Code) && IsUIVisible("StoryDialogue")) {
        Self().m_sWaitingTutorial = storyId;
        return true;
    }
    HideTutorial();
    if (!story || IsCloseStory(story->Code)) return false;

    if (story->Sound.size() > 1) GameSnd::Play(story->Sound);
    if (story->EventLog.size() > 3) EventLogOnce(story->EventLog);
    StageLog(story->StageLog);
    if (story->Type == "tutorial") ShowTutorial(*story);
    if (story->Type == "dialogue") GetUI<uiStory>("Story")->OpenStory(*story, std::move(onClose));
    return true;
}

void Main::StartWaitingTutorial() {
    if (Self().m_sWaitingTutorial.empty() || IsUIVisible("StoryDialogue")) return;
    StartStory(std::exchange(Self().m_sWaitingTutorial, {}));
}

bool Main::IsPlayableStory(const std::string& storyId) {
    return !MergeUI()->IsEventBoard() && FindStory(storyId) && !IsCloseStory(storyId);
}

bool Main::IsCloseStory(const std::string& code) {
    return Player::inst()->xTutStory->IsExistItem(code);
}

void Main::SetCloseStory(const std::string& code) {
    if (!IsCloseStory(code)) Player::inst()->xTutStory->Update(code, 0);
    MergeUI()->CloseStory(code);
}

void Main::ShowTutorial(const CStory& story) {
    TutorialUI()->Open();
    const Ref<Node> group = TutorialUI()->ShowGroup(story.TutorialCode);
    if (!group) return;
    // A hint on a control finds that control itself.
    if (!group->GetComponentInChildren<TutorialFollower>()) MergeUI()->FitToBoard(*group);
    // A hint to drag between cells that the board no longer fills is passed over, as a player would skip it.
    if (!MergeUI()->CheckDragTutorial(group)) return TutorialUI()->Close();
    Self().m_sTutorial = story.TutorialCode;

    const Ref<grpTutorialHelp> help = group->GetComponentInChildren<grpTutorialHelp>();
    if (!help) return;
    help->Show("THELP_" + story.ID, story.Emotion);
    if (!story.IsTarget) return;
    const Vec2 target = Self().m_vec3TutorialTarget;
    if (const auto hand = group->GetComponentInChildren<rigHandAction>()) hand->GetNode()->SetPosition(target);
    if (const auto highlight = group->GetComponentInChildren<highlightArea>()) highlight->SetTarget(target);
}

void Main::SetTutorialPosition(Vec2 position) {
    Self().m_vec3TutorialTarget = position;
}

void Main::HideTutorial() {
    const std::string code = std::exchange(Self().m_sTutorial, {});
    if (code.empty()) return;
    StopDragTutorial();
    if (code != "automake") TutorialUI()->Close();
}

void Main::HideTutorial2() {
    StopDragTutorial();
    if (IsUIVisible("Tutorial")) TutorialUI()->Close();
    CheckTutorial();
}

void Main::CheckTutorial() {
    Self().m_sTutorial.clear();
}

std::string Main::CurrentTutorial() {
    return Self().m_sTutorial;
}

bool Main::IsOpenActiveUI() {
    if (IsUIVisible("Merge")) return MergeUI()->IsOpenActiveUI();
    return IsLobby() && LobbyUI()->IsOpenActiveUI();
}

bool Main::IsTutorialingOrOpenActiveUI() {
    return !Self().m_sTutorial.empty() || IsOpenActiveUI();
}

bool Main::IsClearTutorialMask(int bit) {
    return Self().x_bitTutorialMask.IsSet(bit);
}

void Main::SetClearTutorialMask(int bit) {
    if (!IsClearTutorialMask(bit)) Self().x_bitTutorialMask.Set(bit);
}

void Main::UnSetClearTutorialMask(int bit) {
    if (IsClearTutorialMask(bit)) Self().x_bitTutorialMask.UnSet(bit);
}

bool Main::CheckTutorialMask(int bit, const std::string& storyId, TextAction callback) {
    if (!IsClearTutorialMask(bit)) {
        SetClearTutorialMask(bit);
        if (StartStory(storyId, callback)) return true;
    }
    if (callback) callback({});
    return false;
}

bool Main::IsPopUpMask(int bit) {
    return Self().x_bitPopUpMask.IsSet(bit);
}

void Main::SetPopUpMask(int bit) {
    if (!IsPopUpMask(bit)) Self().x_bitPopUpMask.Set(bit);
}
