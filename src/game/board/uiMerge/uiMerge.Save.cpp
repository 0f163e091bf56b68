#include <ranges>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "framework/foundation/time/nvDateTime.h"
#include "game/board/uiMerge/uiMerge.State.h"

namespace {

/// The positions in a cell save entry; see docs/board.md.
enum EntryField : int { kCell, kId, kFixed, kSeal, kBubble, kChest, kProducer, kTimer, kToken1, kToken2 };

void RestoreProducerAndTimer(mgItem& piece, const Json& producer, const Json& timer) {
    if (producer[0].AsBool()) {
        piece.SetMakeLock(producer[1].AsBool());
        piece.SetMakeHP(producer[2].AsInt(), false);
    }
    if (const float minutes = timer[2].AsFloat(); minutes != 0) {
        piece.SetTimer(nvDateTime::FromUnixTime(timer[1].AsLong()), minutes, timer[0].AsBool());
        piece.StartTimer(true, static_cast<TimerType>(Clamp(timer[3].AsInt(), 0, static_cast<int>(TimerType::AD))));
    }
    if (piece.IsActiveMake()) piece.UpdateMakeGauge(0);
}

void RestoreChest(mgSlot& slot, const Json& chest, bool timerArmed) {
    mgItem& piece = *slot.GetItem();
    if (chest[1].AsBool()) {
        timerArmed ? piece.SetLock(true) : slot.CheckChest();
    } else if (Strings::Contains(slot.GetID(), "_open")) {
        for (const std::string& id : chest[2].AsStrings()) piece.PushChestItem(id);
    }
    piece.m_bIsUnLockChestDiamond = chest[3].AsBool();
}

}  // namespace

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
    mgSlot* slot = board.GetSlot(entry[kCell].AsInt(-1));
    const std::string id = entry[kId].AsString();
    const bool bubble = entry[kBubble][0].AsBool(), fixed = entry[kFixed].AsBool(), sealed = entry[kSeal][0].AsBool();
    if (!slot || !slot->IsVoid() || !slot->SetItem(id, !bubble && !fixed && !sealed, sealed)) {
        return Log::Warning("{}: left out the entry {}", m_sBoardID, entry.ToString());
    }
    mgItem& piece = *slot->GetItem();
    if (!board.GetBook(slot->GetName())) Log::Warning("{}: no table knows the piece {}", m_sBoardID, id);

    if (fixed) piece.SetFixed(true);
    if (sealed) piece.SetSeal(true, entry[kSeal][1].AsInt());
    RestoreProducerAndTimer(piece, entry[kProducer], entry[kTimer]);
    if (bubble) {
        piece.SetBubble(true);
        piece.BubbleLoop();
    }
    if (entry[kChest][0].AsBool()) RestoreChest(*slot, entry[kChest], entry[kTimer][0].AsBool());
    if (entry[kToken1].AsBool()) piece.CreateCEvtItem();
    if (entry[kToken2].AsBool()) piece.CreateCEvt2Item();
    if (effect) {
        board.Effect("UnSealArea", piece.Position());
        piece.MakeOk(false);
    }
}
