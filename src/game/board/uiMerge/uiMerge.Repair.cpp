// Makes a saved board fit the present tables.

#include <algorithm>
#include <bit>
#include <ranges>

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "framework/foundation/containers/nvEncryptItemList.h"
#include "framework/services/G.h"
#include "game/board/uiMerge/uiMerge.State.h"
#include "game/orders/mgQuest.h"
#include "game/tables/items/BookTables.h"
#include "game/tables/items/ProducerTables.h"
#include "game/tables/orders/OrderTables.h"

namespace {

int64_t StrengthOf(int level) {
    return level < 1 ? 0 : int64_t{1} << std::min(level - 1, 40);
}

/// Orders two ids such as "3-10" and "3-9" by their numbers.
std::strong_ordering compareIntString(std::string_view a, std::string_view b) {
    const auto numbers = [](std::string_view id) {
        std::vector<int> parts;
        for (const std::string& part : Strings::Split(id, '-')) parts.push_back(Strings::ToInt(part));
        return parts;
    };
    return numbers(a) <=> numbers(b);
}

void RepairSeasonalBook(Player& player) {
    if (!Main::IsTartlane() || player.GetLevel() < 10 || player.CheckDateOrMore("2025-01-15")) return;
    if (Player::DB2->GetInt("sevt_reward") != 0) return;
    for (int level = 1; level <= 10; ++level) {
        player.CheckMergeFlag("find", "newyear", level);
        player.CheckMergeFlag("make", "newyear", level);
    }
    Player::DB2->SetInt("sevt_reward", 1);
    Main::SendLog("@SEVT_R", "newyear");
}

/// What a piece of a chain that no table knows turns into. Most stay as they are.
std::string ReplaceRetired(const std::string& id) {
    std::string replacement = id;
    if (id.starts_with("chestwintertime")) replacement = Strings::Replace(id, "chestwintertime", "chestcoldweather");
    if (ChainOf(id) == "sitem") replacement = PieceId("diamond", Clamp(LevelOf(id), 1, 5));
    replacement == id ? Main::SendLog("@도감X", id) : Main::SendLog("@도감X보상", id + " => " + replacement);
    return replacement;
}

/// Reports a piece that does not fit its chain's row, and gives what it becomes; nothing for a sound one.
std::optional<std::string> Mend(const std::string& id, const CBook* book) {
    if (!book) return ReplaceRetired(id);
    const int level = LevelOf(id), top = std::max(book->xMaxLv.AsInt(), book->xSelfLvUp.AsInt());
    if (top < 1 || (level != 0 && level <= top)) return std::nullopt;
    if (level > top) {
        Main::SendLog("@NITEM", id);
        return PieceId(ChainOf(id), top);
    }
    if (book->IsBook) {
        Main::SendLog("@도감0", id);
        return PieceId(ChainOf(id), 1);
    }
    const std::string booster = Random::Pick(std::array{"copy_04", "split_04", "copy_04", "split_04", "time_04"});
    Main::SendLog("@도감0R", id + "/" + booster);
    return booster;
}

}  // namespace

void uiMerge::State::checkRepairCloseSlot(mgSlot& slot) {
    board.m_bChanged = true;
    if (mgSlot* free = board.GetVoidSlot(slot.Position())) {
        free->RePos(slot.GetItem());
        return slot.SetVoid(false);
    }
    const std::string id = slot.GetID();
    if (slot.IsCounted()) board.SubCntBoardItem(id, false);
    board.AddItemEffect(id, slot.Position(), 0.1f);
    slot.SetVoid(true);
}

void uiMerge::State::checkRepairItem() {
    Player& player = *Player::inst();
    if (board.IsEventBoard() || player.GetLevel() < 2) return;
    RepairSeasonalBook(player);
    Strengths owned = RepairPieces();
    for (const nvEncryptItemListPtr& list : {player.xQInven, player.xInven}) {
        for (const nvEncryptItemPtr& stored : *list) {
            owned[ChainOf(stored->xID.Text())] += StrengthOf(LevelOf(stored->xID.Text()));
        }
    }
    GiveBackLostProducers(owned);
}

uiMerge::State::Strengths uiMerge::State::RepairPieces() {
    const auto isLoose = [](const mgSlot* slot) { return !slot->IsVoid() && !slot->IsSeal() && !slot->IsFixed(); };
    // These move first, so that they are counted wherever they land.
    std::string closedCells;
    for (mgSlot* slot : std::views::reverse(board.m_listSlot) | std::views::filter(isLoose)) {
        if (!slot->IsClose()) continue;
        closedCells += Format("{0}:{1}@{2},", slot->GetNo(), slot->GetID(), getInitSlotLv(slot->GetNo()));
        checkRepairCloseSlot(*slot);
    }
    if (!closedCells.empty()) {
        Main::SendLog(
            "@락", Format("close{0} ext:{1} scr:{2}x{3} {4}", m_sCloseLv, m_nBoard7Extend, G::SW, G::SH, closedCells));
    }

    Strengths owned;
    for (mgSlot* slot : std::views::reverse(board.m_listSlot) | std::views::filter(isLoose)) {
        if (const auto mended = Mend(slot->GetID(), board.GetBook(slot->GetName()))) {
            if (*mended != slot->GetID()) slot->ChangeItem(*mended);
            continue;
        }
        if (!board.IsCEvt()) slot->RemoveCEvt();
        if (!board.IsCEvt2()) slot->RemoveCEvt2();
        owned[slot->GetName()] += StrengthOf(slot->GetLevel());
    }
    return owned;
}

void uiMerge::State::GiveBackLostProducers(const Strengths& owned) {
    std::string currentOrder;
    for (const mgQuest* row : board.m_mgQuest) {
        if (row->IsActive() && !row->IsSubQuest) currentOrder = row->GetQuestID();
    }
    if (currentOrder.empty()) return;

    Player& player = *Player::inst();
    for (const CRepairItem& due : *GameDataManager::inst()->RepairItemList) {
        if (due.RepairLevel < 1 || due.RepairLevel > player.GetLevel() || player.GetFloorLevelReward() < due.LvUP)
            continue;
        const int64_t missing = due.RepiarPowLevel - (owned.contains(due.Name) ? owned.at(due.Name) : 0);
        const bool cauldron = due.ID.starts_with("cauldron_");
        if (missing < 1) continue;
        if (cauldron && Player::DB2->GetInt("RepairCauldron_add") >= Main::GetIntCfg("repairCauldronMax", 8)) continue;

        mgSlot* slot = board.GetVoidSlot(board.InventoryButton->Position());
        if (!slot) return;
        if (!due.Code.empty() && compareIntString(currentOrder, due.Code) <= 0) continue;
        if (cauldron) Player::DB2->AddInt("RepairCauldron_add", Main::Num1());
        const std::string id = PieceId(due.Name, std::bit_width(static_cast<uint64_t>(missing)));
        player.RepairItem_log(due.ID, id);
        slot->SetItem(id, true, false);
        slot->Charge(slot->Position(), 0.8f, false, false, true);
    }
}
