#include "engine/ui/Label.h"
#include "framework/foundation/codecs/nvColor.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/sound/GameSnd.h"
#include "game/board/mgBoardSlot.h"
#include "game/board/tutorial/TutorialMarkers.h"
#include "game/board/uiMerge/uiMerge.State.h"

void uiMerge::State::LoadTutorials() {
    m_enumTutorialType = static_cast<TutorialType>(Player::DB2->GetInt("Tut_Type"));
    m_nTutorialMerge = Player::DB2->GetInt("Tut_Merge");
    m_nTutorialMake = Player::DB2->GetInt("Tut_Make");
    const Json script = nvRivetMng::inst()->GetObjectArray("make_start")["tutorialMake"]["items"];
    TutorialMakeItems = nvRivetMng::JSONToItemArray(script, true);
}

void uiMerge::State::SaveTutorials() const {
    Player::DB2->SetInt("Tut_Type", static_cast<int>(m_enumTutorialType));
    Player::DB2->SetInt("Tut_Merge", m_nTutorialMerge);
    Player::DB2->SetInt("Tut_Make", m_nTutorialMake);
}

void uiMerge::CheckTutorial(TutorialType type) {
    State& state = *m_state;
    Main::HideTutorial();
    if (type != TutorialType::Check) state.m_enumTutorialType = type;
    const bool making = state.m_enumTutorialType == TutorialType::Make;
    if (!making && state.m_enumTutorialType != TutorialType::Merge) return;

    int& step = making ? state.m_nTutorialMake : state.m_nTutorialMerge;
    if (type != TutorialType::Check) ++step;
    const std::string story = (making ? "make" : "merge") + std::to_string(step);
    if (!Main::StartStory(story + "-x")) Main::StartStory(story);
}

nvItemPtr uiMerge::GetTutorialMakeItem() const {
    const State& state = *m_state;
    const int step = state.m_nTutorialMake;
    return step >= 0 && step < std::ssize(state.TutorialMakeItems) ? state.TutorialMakeItems[step] : nullptr;
}

void uiMerge::State::checkTutorialDonut() {
    if (Main::IsClearTutorialMask(TutorialMask::Play)) Main::CheckTutorialMask(TutorialMask::Donut, "tutorial_donut");
}

void uiMerge::State::checkTutorialInventory() {
    // A new player has nothing to store, and enough to learn. A board with no free cell needs its storage at once,
    // though: a chest opens only onto a free cell and cannot be sold, so a board of chests has no other way on. The
    // storage then stays while it holds something.
    const bool explained = Main::IsClearTutorialMask(TutorialMask::Inventory);
    const bool needed = !board.IsEventBoard() && !board.IsGuidedStart() &&
                        (board.GetVoidSlotNum() == 0 || Player::inst()->xInven->Count() > 0);
    board.InventoryButton->SetActive(explained || needed || m_nPlayerLevel >= Main::GetIntCfg("inventoryLv"));
    if (!explained && board.InventoryButton->ActiveSelf()) Main::StartStory("tutorial_inventory");
}

bool uiMerge::IsGuidedStart() const {
    return !IsEventBoard() && !Main::IsCloseStory("merge3-x");
}

void uiMerge::CloseStory(const std::string& code) {
    if (code != "merge3-x") return;
    View->TopQuestGroup->SetScale(1);
    AutoAlignQuest(true);
}

void uiMerge::FitToBoard(Node& hint) const {
    const Node& board = *View->MergeGroup;
    // The place of the board's pivot, about which it shrinks, when it is not shaking.
    const Vec2 pivot = board.LocalPosition() - board.AnchoredPosition() + m_state->m_vec3BoardPos;
    hint.SetScale(board.Scale());
    hint.SetAnchoredPosition(pivot * (1 - board.Scale().x));
}

bool uiMerge::CheckDragTutorial(Node* hintGroup) {
    State& state = *m_state;
    StopDragTutorial();
    const auto from = hintGroup->GetComponentInChildren<TutorialDragPoint>();
    const auto to = hintGroup->GetComponentInChildren<TutorialDropPoint>();
    if (!from || !to) {
        state.m_bCheckDragTutorial = true;
        return true;
    }

    const auto surface = View->ContentItems->GetComponent<mgBoardSlot>();
    const int dragged = surface->GetSlotNo(from->Position()), target = surface->GetSlotNo(to->Position());
    // A board from an older save, or one played on past a skipped hint, may have emptied a cell by now. (The pieces
    // themselves are not compared: the hint of the next step shows while the merge that led to it is still settling.)
    const mgSlot* source = GetSlot(dragged);
    const mgSlot* partner = GetSlot(target);
    if (!source || !partner || source->IsVoid() || partner->IsVoid()) return false;
    from->GetNode()->SetScale(0);
    state.m_bCheckDragTutorial = true;
    state.m_bCheckDragTutorialSlotNo = dragged;
    state.m_bCheckDropTutorialSlotNo = target;
    return true;
}

void uiMerge::StopDragTutorial() {
    m_state->m_bCheckDragTutorial = false;
    m_state->m_bCheckDragTutorialSlotNo = m_state->m_bCheckDropTutorialSlotNo = -1;
}

bool uiMerge::IsTutorialDrag(int no) const {
    return !m_state->m_bCheckDragTutorial || no == m_state->m_bCheckDragTutorialSlotNo;
}

bool uiMerge::IsTutorialDrop(int no) const {
    return !m_state->m_bCheckDragTutorial || no == m_state->m_bCheckDropTutorialSlotNo;
}

void uiMerge::State::refreshGameTip() {
    if (board.IsBoardExtend()) return;
    if (std::exchange(m_nGameTipChangeLevel, m_nPlayerLevel) != m_nPlayerLevel) {
        m_listGameTip.clear();
        const Json tips = nvRivetMng::inst()->GetObjectArray("tip");
        for (const auto& [id, tip] : tips.Members()) {
            if (tip["lv"].AsInt() > m_nPlayerLevel || tip["lvMax"].AsInt() < m_nPlayerLevel) continue;
            m_listGameTip.push_back(
                {"GAME_" + id, static_cast<float>(tip["showTime"].AsInt()), nvColor::Hex(tip["scol"].AsString())});
        }
    }
    // The offer of the ninth row lies in the same place.
    View().GameTipGroup->SetActive(!m_listGameTip.empty() && !View().BoardExpandOff->ActiveSelf());
    m_corGameTip.Stop();
    if (View().GameTipGroup->ActiveSelf()) m_corGameTip = board.StartRoutine(ShowGameTips());
}

Routine uiMerge::State::ShowGameTips() {
    Label& label = *View().GameTipText;
    for (size_t next = 0;; next = (next + 1) % m_listGameTip.size()) {
        label.SetColor(m_listGameTip[next].TipColor);
        label.SetTextKey(m_listGameTip[next].LangID);
        co_await Seconds(m_listGameTip[next].ShowTime);
        label.SetText({});
        co_await Seconds(1);
    }
}

void uiMerge::OnClickTestMode() {
    State& state = *m_state;
    const double now = Time::Real();
    if (now - std::exchange(state.m_fLastTestModeTap, now) > State::kTestModeTapGap) {
        state.m_nTestMode = State::kTestModeTaps;
    }
    if (state.m_nTestMode-- != 0) return;
    Main::ShowTestMode(true);
    GameSnd::Play("item_mount");
    SetActiveIfAny(View->TestItemButton, true);
}

void uiMerge::OnClickTestItem() {
    if (Main::IsTestMode()) Main::OpenUI("TestItem");
}

void uiMerge::AddItem(Vec2 position, const std::string& id) {
    mgSlot* slot = GetVoidSlot(position);
    if (!slot) return ShakeBoard(0.7f, true);
    if (!slot->SetItem(id, true, false)) return;
    slot->CheckChest();
    slot->Charge(slot->Position(), 0.3f, false, false, true);
}

void uiMerge::FillBoard() {
    ClearBoard();
    m_listSlot.back()->SetItem("charge_1", true, false);
}
