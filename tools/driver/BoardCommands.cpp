// The commands and the state of the merge board.

#include "driver/CollectPopups.h"
#include "driver/Driver.h"
#include "engine/core/Strings.h"
#include "game/board/mgItem/mgItem.h"
#include "game/board/mgSlot/mgSlot.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/orders/mgQuest.h"
#include "game/orders/prefabQuestBonus1.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/orders/OrderTables.h"

namespace {

uiMerge& Board() {
    if (!Main::inst() || !Main::IsUIVisible("Merge")) throw DriverError("the board does not show");
    return *Main::MergeUI();
}

mgSlot& Cell(const std::string& number) {
    mgSlot* slot = Board().GetSlot(static_cast<int>(NumberArgument(number)));
    if (!slot) throw DriverError("there is no such cell");
    return *slot;
}

Vec2 PointOf(const std::string& cell) {
    return Cell(cell).GetNode()->CanvasPosition();
}

void Empty(mgSlot& slot) {
    if (slot.IsCounted()) Board().SubCntBoardItem(slot.GetID(), true);
    slot.SetVoid(true);
}

const bool kAddedState = Driver::AddState([](Json& state) {
    Json cells = Json::Array();
    for (int no = 0; no < BoardGrid::Cells; ++no) {
        const mgSlot* slot = Main::inst() ? Main::MergeUI()->GetSlot(no) : nullptr;
        cells.Add(slot ? slot->GetID() : "");
    }
    state.Set("board", cells).Set("hint", Main::inst() ? Main::CurrentTutorial() : "");

    // Each shown order: what it asks, "bread_03 x2 fruit_01", and what rides on it in its bonus strip.
    Json orders = Json::Array();
    Json extras = Json::Array();
    if (Main::inst() && Main::IsUIVisible("Merge")) {
        for (const Ref<mgQuest>& order : Main::MergeUI()->m_mgQuest) {
            if (!order->IsActive()) continue;
            std::string asked;
            if (const CQuest* quest = GameDataManager::inst()->QuestManager->GetQuest(order->GetQuestID())) {
                for (const nvItemPtr& item : quest->xOrderItems) {
                    asked += (asked.empty() ? "" : " ") + item->xID.AsString();
                    if (item->xNum.AsInt() > 1) asked += " x" + item->xNum.AsString();
                }
            }
            orders.Add(asked);
            std::string riding;
            if (order->QuestBonus1) {
                for (const auto& entry : order->QuestBonus1->Entries())
                    riding += (riding.empty() ? "" : " ") + entry->xItem.AsString();
            }
            extras.Add(riding);
        }
    }
    // The order reward box, newest last.
    Json rewards = Json::Array();
    if (const Ref<Player> player = Player::inst(); player && player->xQInven) {
        for (const auto& item : *player->xQInven) rewards.Add(item->xID.AsString());
    }
    state.Set("orders", orders)
        .Set("orderExtras", extras)
        .Set("rewardBox", rewards)
        .Set("rewardCount", rewards.Count());
});

}  // namespace

DRIVER_COMMAND(TapCell, "tap-cell N") {
    driver.TapAt(PointOf(arguments[0]));
}

DRIVER_COMMAND(DragCell, "drag-cell A B") {
    driver.Drag(PointOf(arguments[0]), PointOf(arguments[1]));
}

DRIVER_COMMAND(DragCellTo, "drag-cell-to N NODE") {
    const auto targets = driver.FindAll(arguments[1]);
    if (targets.empty()) throw DriverError("there is no such node");
    driver.Drag(PointOf(arguments[0]), targets.front()->CanvasBounds().Center());
}

// Drags the first of the board's pieces of that id onto the last, wherever they stand.
DRIVER_COMMAND(MergePieces, "merge-pieces ID") {
    std::vector<int> cells;
    for (int no = 0; no < BoardGrid::Cells; ++no) {
        if (const mgSlot* slot = Board().GetSlot(no); slot && slot->GetID() == arguments[0]) cells.push_back(no);
    }
    if (cells.size() < 2) throw DriverError("the board has no two of them");
    driver.Drag(PointOf(std::to_string(cells.front())), PointOf(std::to_string(cells.back())));
}

DRIVER_COMMAND(HoldCell, "hold-cell N S") {
    driver.Press(PointOf(arguments[0]));
    driver.Wait(NumberArgument(arguments[1]));
    driver.Release(PointOf(arguments[0]));
}

DRIVER_COMMAND(ClearBoard, "clear-board") {
    Board().ClearBoard();
}

// Puts pieces, parted by commas, on a cell and those after it. "-" empties one.
DRIVER_COMMAND(Put, "put N IDS") {
    int no = static_cast<int>(NumberArgument(arguments[0]));
    for (const std::string& id : Strings::Split(arguments[1], ',')) {
        mgSlot& slot = Cell(std::to_string(no++));
        Empty(slot);
        if (slot.SetItem(id)) slot.CheckChest();
    }
    driver.Step();
}

// Puts a collect event's marker (1 or 2) on the piece of a cell.
DRIVER_COMMAND(Mark, "mark N EVENT") {
    mgSlot& slot = Cell(arguments[0]);
    if (!slot.GetItem() || slot.IsVoid()) throw DriverError("the cell holds no piece");
    const int event = static_cast<int>(NumberArgument(arguments[1]));
    if (event == 1) {
        slot.GetItem()->CreateCEvtItem();
    } else if (event == 2) {
        slot.GetItem()->CreateCEvt2Item();
    } else {
        throw DriverError("the event is 1 or 2");
    }
    driver.Step();
}

// With a minute to live.
DRIVER_COMMAND(Bubble, "bubble N ID") {
    mgSlot& slot = Cell(arguments[0]);
    Empty(slot);
    if (!slot.SetItem(arguments[1], false)) throw DriverError("that is no piece");
    slot.GetItem()->SetBubble();
    slot.GetItem()->SetTimer({}, 1, true);
    slot.GetItem()->StartTimer(true, TimerType::None);
    slot.GetItem()->MakeOk(false);
}

// Closes whatever has opened over the board by itself.
DRIVER_COMMAND(UncoverBoard, "uncover-board") {
    for (int tries = 0; Board().IsOpenActiveUI(); ++tries) {
        if (tries == 10) throw DriverError("something stays open");
        if (LeaveCollectEventPopup(driver)) continue;
        driver.Back();
        driver.Wait(0.6);
    }
}
