#include <ranges>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "framework/foundation/time/nvDateTime.h"
#include "game/board/BoardSaveEntry.h"
#include "game/board/uiMerge/uiMerge.State.h"

void uiMerge::OnChangeBoardSlot(bool save) {
    m_bChanged = true;
    if (save) SaveBoardItem();
}

void uiMerge::SaveBoardItem() {
    // Until a change of board is carried out, the cells hold another board than the key names.
    if (m_state->m_bBoardTypeChange || !std::exchange(m_bChanged, false)) return;
    Json entries = Json::Array();
    for (const mgSlot* slot : std::views::reverse(m_listSlot)) {
        if (!slot->IsVoid()) entries.Add(slot->GetSlotData());
    }
    m_state->SaveTutorials();

    const std::string& key = m_state->m_sBoardID;
    const std::string kept = entries.Count() == 0 ? Player::DB2->GetString(key) : "";
    if (!kept.empty()) {
        return Main::SendLog("BoardEmptyBlock", Format("key={0} keep={1}\n{2}", key, kept.size(), DebugName()));
    }
    Player::DB2->SetString(key, entries.ToString());
    Player::inst()->Save();
}

void uiMerge::LoadBoardItem() {
    State& state = *m_state;
    const std::string text = Player::DB2->GetString(state.m_sBoardID);
    if (text.empty()) return;
    state.m_dicBoardItemCnt.clear();
    Json entries = Json::Parse(text);
    if (!entries.IsArray()) {
        Log::Warning("{}: the saved board cannot be read", state.m_sBoardID);
        // With no pieces at all a player could never go on.
        if (IsMainBoard()) entries = state.getSealItems(0);
    }
    state.setBoardItems(entries, false);

    state.m_bRepairMakeLock = false;
    for (const mgSlot* slot : m_listSlot) {
        if (!slot->IsVoid() && slot->IsActiveMake())
            state.m_bRepairMakeLock |= slot->GetItem()->MakeLock_RestartTimer();
    }
    m_bChanged = state.m_bRepairMakeLock;
}

void uiMerge::ClearBoard() {
    StopAutoHint(false);
    for (mgSlot* slot : m_listSlot) slot->SetVoid(true);
    m_state->m_dicBoardItemCnt.clear();
    CheckAllQuest();
}

void uiMerge::State::setBoardItems(const Json& entries, bool effect) {
    for (const Json& entry : std::views::reverse(entries.Items())) setBoardItem(entry, effect);
}

void uiMerge::State::setBoardItem(const Json& entry, bool effect) {
    mgSlot* slot = PlaceSavedEntry(board, entry, m_sBoardID, true);
    if (slot && effect) {
        board.Effect("UnSealArea", slot->Position());
        slot->GetItem()->MakeOk(false);
    }
}
