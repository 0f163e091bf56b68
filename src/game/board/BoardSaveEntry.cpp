#include "game/board/BoardSaveEntry.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Strings.h"
#include "framework/foundation/time/nvDateTime.h"
#include "game/board/MergeBoard.h"
#include "game/board/mgItem/mgItem.h"
#include "game/board/mgSlot/mgSlot.h"

namespace {

/// The positions in a cell save entry.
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

mgSlot* PlaceSavedEntry(MergeBoard& board, const Json& entry, std::string_view boardKey, bool withTokens) {
    mgSlot* slot = board.GetSlot(entry[kCell].AsInt(-1));
    const std::string id = entry[kId].AsString();
    const bool bubble = entry[kBubble][0].AsBool(), fixed = entry[kFixed].AsBool(), sealed = entry[kSeal][0].AsBool();
    if (!slot || !slot->IsVoid() || !slot->SetItem(id, !bubble && !fixed && !sealed, sealed)) {
        Log::Warning("{}: left out the entry {}", boardKey, entry.ToString());
        return nullptr;
    }
    mgItem& piece = *slot->GetItem();
    if (!board.GetBook(slot->GetName())) Log::Warning("{}: no table knows the piece {}", boardKey, id);

    if (fixed) piece.SetFixed(true);
    if (sealed) piece.SetSeal(true, entry[kSeal][1].AsInt());
    RestoreProducerAndTimer(piece, entry[kProducer], entry[kTimer]);
    if (bubble) {
        piece.SetBubble(true);
        piece.BubbleLoop();
    }
    if (entry[kChest][0].AsBool()) RestoreChest(*slot, entry[kChest], entry[kTimer][0].AsBool());
    if (withTokens && entry[kToken1].AsBool()) piece.CreateCEvtItem();
    if (withTokens && entry[kToken2].AsBool()) piece.CreateCEvt2Item();
    return slot;
}
