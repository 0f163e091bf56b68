#include <algorithm>
#include <ranges>

#include "engine/scene/Time.h"
#include "engine/ui/ScreenDim.h"
#include "game/board/uiMerge/uiMerge.State.h"
#include "game/board/widgets/btnBoardSort.h"
#include "game/player/ItemEnergy.h"

namespace {

constexpr const char* kHintCall = "StartAutoHint";
constexpr float kSecondsToFirstHint = 3, kSecondsAHint = 8, kSecondsToHand = 5;
constexpr int kHandRestarts = MergeBoard::HelpHandRestarts, kHandWaits = 1, kHandSuspended = 9;

}  // namespace

void uiMerge::BeginDrag(mgSlot* slot) {
    HideHelpMakeHand(kHandSuspended);
    StopAutoHint(true);
    View->BoardSort->Hide();
    m_dragItem = slot;
    m_dragID = slot->GetID();
    m_nDragNo = m_nSelectSlotNo = slot->GetNo();
    SetInfoItem(slot, true);

    MarkBoostTargets(slot);
}

void uiMerge::EndDrag(mgSlot* slot) {
    HideHelpMakeHand(kHandRestarts);
    CheckAutoHint();
    EndBoostTargets(slot);
}

void uiMerge::CheckAutoHint(mgItem* piece) {
    State& state = *m_state;
    const auto& shown = state.m_cAutoHint;
    if (piece && shown && (shown->ItemA == piece || shown->ItemB == piece)) StopAutoHint(false);
    state.m_nAutoHintListNum = -1;
    CancelInvoke(kHintCall);
    if (isVisible()) Invoke(kHintCall, kSecondsToFirstHint, [&state] { state.StartAutoHint(); });
}

void uiMerge::StopAutoHint(bool cancelRestart) {
    HideHint(m_state->m_cAutoHint);
    if (cancelRestart) CancelInvoke(kHintCall);
}

void uiMerge::InitAutoHint() {
    m_state->m_cAutoHint.reset();
    m_state->m_nAutoHintStep = 0;
    m_state->m_nAutoHintListNum = -1;
}

void uiMerge::RestUnderADim() {
    State& state = *m_state;
    const bool rest = ScreenDim::Over(*GetNode());
    if (rest == state.m_bResting) return;
    state.m_bResting = rest;
    if (!rest) {
        for (const Tween& motion : std::exchange(state.m_restingMotions, {})) motion.Play();
        return;
    }
    const auto hold = [&state](const Object* target) {
        if (!target) return;
        const std::vector<Tween> paused = Tween::PauseAll(target);
        state.m_restingMotions.insert(state.m_restingMotions.end(), paused.begin(), paused.end());
    };
    if (const auto& hint = state.m_cAutoHint) {
        for (const Ref<mgItem>& piece : {hint->ItemA, hint->ItemB}) {
            if (piece) hold(piece->GetNode());
        }
    }
    hold(SelectFrame());
}

void uiMerge::State::StartAutoHint() {
    // Under a window's dim, the next hint waits for the board to show again.
    if (m_bResting) return board.Invoke(kHintCall, kSecondsToFirstHint, [this] { StartAutoHint(); });
    makeAutoHint();
    if (m_nAutoHintListNum <= 0) return;
    board.StopAutoHint(false);
    m_cAutoHint = m_listAutoHint[m_nAutoHintStep++ % m_nAutoHintListNum];
    ShowHint(*m_cAutoHint);
    board.Invoke(kHintCall, kSecondsAHint, [this] { StartAutoHint(); });
}

void uiMerge::State::makeAutoHint() {
    if (m_nQuestOKCnt < 1 || m_nAutoHintListNum != -1) return;
    m_listAutoHint.clear();
    m_nAutoHintListNum = 0;
    if (!board.IsActiveSkill()) return;

    board.FindHintPairs(m_listAutoHint, [](const mgSlot& slot) {
        return !slot.IsVoid() && !slot.IsBubble() && !slot.IsSeal() && !slot.IsMaxLevel() && !slot.IsNoExtend();
    });
    if (m_listAutoHint.empty()) makeAutoHintBoost();
    RankHints(m_listAutoHint);
    m_nAutoHintListNum = static_cast<int>(m_listAutoHint.size());
}

void uiMerge::State::makeAutoHintBoost() {
    for (mgSlot* booster : std::views::reverse(board.m_listSlot)) {
        if (!booster->IsAutoHintBoost()) continue;
        for (mgSlot* target : std::views::reverse(board.m_listSlot)) {
            if (!target->IsAutoHintBoostTarget(booster)) continue;
            m_listAutoHint.push_back({.ItemA = booster->GetItem(), .ItemB = target->GetItem(), .HoldItemB = true});
        }
    }
}

bool uiMerge::IsActiveSkill() const {
    return m_state->m_nTutorialMake > 0;
}

void uiMerge::StartAutoMake(mgSlot* slot) {
    if (IsActiveSkill()) m_state->m_autoMake.Start(slot);
}

void uiMerge::StopAutoMake() {
    m_state->m_autoMake.Stop();
}

void uiMerge::HideHelpMakeHand(int state) {
    if (!m_state->m_bHelpMakeHand) return;
    m_state->m_nHelpMakeHandState = state;
    View->HandRig->SetActive(false);
}

mgItem* uiMerge::State::GetHelpMakeSlot() const {
    for (const mgSlot* slot : std::views::reverse(board.m_listSlot)) {
        if (!slot->IsVoid() && slot->IsDragItem() && !slot->IsNoExtend() && slot->IsActiveMake())
            return slot->GetItem();
    }
    return nullptr;
}

void uiMerge::State::checkHelpMakeHand() {
    if (!m_bHelpMakeHand) return;
    if (m_nHelpMakeHandState == kHandRestarts) {
        m_fHelpMakeHandTimer = kSecondsToHand;
        m_nHelpMakeHandState = kHandWaits;
        return;
    }
    if (m_nHelpMakeHandState != kHandWaits || (m_fHelpMakeHandTimer -= Time::Delta()) >= 0) return;

    const mgItem* producer = GetHelpMakeSlot();
    if (!producer || m_nAutoHintListNum > 0 || board.GetVoidSlotNum() == 0 || board.IsOpenActiveUI()) {
        return board.HideHelpMakeHand(kHandRestarts);
    }
    View().HandRig->SetPosition(producer->Position());
    View().HandRig->SetActive(true);
}
