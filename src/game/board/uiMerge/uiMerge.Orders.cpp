// Which orders show: their progression through levels and steps, their rows, and the side orders.

#include <algorithm>
#include <ranges>

#include "engine/core/Format.h"
#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"
#include "framework/services/G.h"
#include "game/board/uiMerge/uiMerge.State.h"
#include "game/orders/daily/mgDailyQuest.h"
#include "game/orders/mgQuest.h"
#include "game/orders/prefabQuestBonus1.h"
#include "game/tables/Table.h"
#include "game/tables/orders/OrderTables.h"

namespace {

/// From this player level on, the last orders of the table start over.
constexpr int kRepeatLevel = 60;

/// The order that a bonus strip's signature, "id|...", was made for.
std::string signQuestID(const std::string& signature) {
    const size_t bar = signature.find('|');
    return bar == std::string::npos ? "" : signature.substr(0, bar);
}

void ReportRepeats(const std::string& orderId) {
    Player& player = *Player::inst();
    if (player.xQuest_id.Text() == orderId)
        return Main::SendLog("Quest", Format("[{0}] {1}", player.xQuest_cnt.AddInt(1), orderId));
    player.xQuest_cnt.SetInt(0);
    player.xQuest_id.SetString(orderId);
}

}  // namespace

void uiMerge::State::BindOrderProgress() {
    const std::string& prefix = board.m_sBoardEventStrID;
    m_nOldQuestLevel = m_nOldQuestStep = -1;
    x_nQuestLevel = Player::DB2->GetNewEncrypt(prefix + "Quest_lv", 1);
    x_nQuestStep = Player::DB2->GetNewEncrypt(prefix + "Quest_step", 1);
    x_sQuestClear = Player::DB2->GetNewEncrypt(prefix + "Quest_clear", ",");
    m_cQuestManager = GameDataManager::inst()->GetQuestManager(board.IsEventBoard() ? board.m_sBoardEventID : "main");
}

int uiMerge::GetQuestLevel() const {
    return m_state->x_nQuestLevel.AsInt();
}

int uiMerge::GetQeustStep() const {
    return m_state->x_nQuestStep.AsInt();
}

void uiMerge::State::checkQuestList() {
    const int level = board.GetQuestLevel(), step = board.GetQeustStep();
    if (!m_cQuestManager || (level == m_nOldQuestLevel && step == m_nOldQuestStep)) return;
    m_nOldQuestLevel = level;
    m_nOldQuestStep = step;
    m_listQuest = m_cQuestManager->GetQuestList(level, step);
}

bool uiMerge::State::IsOrderShown(const std::string& orderId, bool sub) const {
    return std::ranges::any_of(board.m_mgQuest, [&](const mgQuest* row) {
        return row->IsSubQuest == sub && row->IsActive() && row->GetQuestID() == orderId;
    });
}

mgQuest* uiMerge::State::GetInActiveQuest(const std::string& orderId, bool sub) const {
    if (IsOrderShown(orderId, sub)) return nullptr;
    for (mgQuest* row : std::views::reverse(board.m_mgQuest)) {
        if (row->IsSubQuest == sub && !row->IsActive()) return row;
    }
    return nullptr;
}

void uiMerge::NewQuest() {
    State& state = *m_state;
    state.checkQuestList();
    bool anyLeft = false, tookSubOrder = false;
    for (CQuest* order : state.m_listQuest) {
        if (state.IsCleared(order->ID)) continue;
        anyLeft = true;
        mgQuest* row = state.GetInActiveQuest(order->ID, false);
        if (!row) continue;
        if (!order->IsSub) {
            row->SetQuest(order);
            state.saveQuestSlot(*row, order->ID);
            break;
        }
        state.MarkCleared(order->ID);
        state.AddSubQuest(order->ID);
        tookSubOrder = true;
    }
    if (!anyLeft) state.RepeatTopOrders();
    if (!tookSubOrder) return;
    state.SaveSubQuest();
    ClearQuest("sub");
    CheckSubQuest();
}

void uiMerge::State::RepeatTopOrders() {
    const int level = Player::inst()->GetLevel();
    const int cleared = static_cast<int>(std::ranges::count(x_sQuestClear.Text(), ',')) - 1;
    if (level < kRepeatLevel || cleared < 1 || cleared < std::ssize(m_listQuest)) return;
    x_sQuestClear.SetString(",");
    Main::SendLog("$QMax", Format("Lv: {0}, QNum: {1}, ClearNum:{2}", level, m_listQuest.size(), cleared));
}

void uiMerge::State::AdvanceOrderStep() {
    const int level = board.GetQuestLevel(), step = board.GetQeustStep();
    if (m_cQuestManager->IsCheckQuest(level, step + 1)) {
        x_nQuestStep.SetInt(step + 1);
    } else if (m_cQuestManager->IsCheckQuest(level + 1, 1)) {
        x_nQuestLevel.SetInt(level + 1);
        x_nQuestStep.SetInt(1);
    } else {
        return;
    }
    x_sQuestClear.SetString(",");
}

void uiMerge::ClearQuest(const std::string& orderId) {
    State& state = *m_state;
    if (IsAllClearQuest()) {
        state.AdvanceOrderStep();
        for (size_t row = m_mgQuest.size(); row > 0; --row) NewQuest();
    } else {
        state.MarkCleared(orderId);
        NewQuest();
    }
    ClearQuestOk();
    if (Strings::Contains(orderId, '-')) ReportRepeats(orderId);
}

void uiMerge::ClearQuestOk() {
    Player::DB2->SetInt("Quest_ClearCnt", ++m_state->m_nQuestOKCnt);
    AutoAlignQuest();
    // The first order's gold may have arrived before the order counted.
    if (m_state->m_nQuestOKCnt == 1) m_state->OnChangeGold();
}

bool uiMerge::IsAllClearQuest() const {
    return std::ranges::none_of(m_mgQuest, [](const mgQuest* row) { return !row->IsSubQuest && row->IsActive(); });
}

int uiMerge::GetQuestActiveNum() const {
    return static_cast<int>(std::ranges::count_if(m_mgQuest, [](const mgQuest* row) { return row->IsActive(); }));
}

void uiMerge::TestMode_ClearAllQuests() {
    for (mgQuest* row : m_mgQuest) {
        if (row->IsActive()) row->InitQuest();
    }
}

std::string uiMerge::State::questSlotKey(int no) const {
    return Format("{0}QSlot_{1}", board.m_sBoardEventStrID, no);
}

void uiMerge::State::saveQuestSlot(const mgQuest& row, const std::string& orderId) const {
    if (const int no = row.GetBonusNo(); no >= 1) Player::DB2->SetString(questSlotKey(no), orderId);
}

// Bonuses are saved by row, so each order must come back to the row that it had.
void uiMerge::State::restoreQuestSlots() {
    checkQuestList();
    for (CQuest* order : m_listQuest) {
        if (IsCleared(order->ID) || IsOrderShown(order->ID, false)) continue;
        for (mgQuest* row : std::views::reverse(board.m_mgQuest)) {
            if (row->IsActive() || row->GetBonusNo() < 1) continue;
            std::string saved = Player::DB2->GetString(questSlotKey(row->GetBonusNo()));
            if (saved.empty()) saved = signQuestID(row->QuestBonus1->GetEventItemRegistSign());
            if (saved != order->ID) continue;
            row->SetQuest(order);
            saveQuestSlot(*row, order->ID);
            break;
        }
    }
}

void uiMerge::State::LoadSubQuest() {
    m_listSubQuest = Strings::Split(Player::inst()->xSubQuest.Text(), ',');
    std::erase_if(m_listSubQuest, [](const std::string& id) { return id.size() <= 2; });
}

void uiMerge::State::AddSubQuest(const std::string& orderId) {
    if (!Strings::Contains(orderId, '-')) return;
    m_listSubQuest.push_back(orderId);
    m_bSubQuestChanged = true;
}

void uiMerge::State::SaveSubQuest() {
    if (std::exchange(m_bSubQuestChanged, false))
        Player::inst()->xSubQuest.SetString(Strings::Join(",", m_listSubQuest));
}

void uiMerge::RemoveSubQuest(const std::string& orderId) {
    State& state = *m_state;
    std::vector<std::string>& pending = state.m_listSubQuest;
    if (const auto last = std::find(pending.rbegin(), pending.rend(), orderId); last != pending.rend()) {
        pending.erase(std::next(last).base());
        state.m_bSubQuestChanged = true;
    }
    state.SaveSubQuest();
    ClearQuestOk();
    CheckSubQuest();
}

// One side order shows at a time: the first that the player's level allows.
void uiMerge::CheckSubQuest() {
    State& state = *m_state;
    if (std::ranges::any_of(m_mgQuest, [](const mgQuest* row) { return row->IsSubQuest && row->IsActive(); })) return;
    for (const std::string& id : state.m_listSubQuest) {
        CQuest* order = state.m_cQuestManager->GetQuest(id);
        if (!order || Player::inst()->GetLevel() < order->SubLv) continue;
        mgQuest* row = state.GetInActiveQuest(id, true);
        if (!row) row = state.AddSubQuestRow();
        if (!row) return;
        row->SetQuest(order);
        row->CheckQuest();
        state.PlaceOnBar(*row->GetNode());
        return AutoAlignQuest();
    }
}

mgQuest* uiMerge::State::AddSubQuestRow() {
    if (!View().SubQuestPrefab) return nullptr;
    const Ref<mgQuest> row = View().SubQuestPrefab->Clone(View().QuestList)->GetComponent<mgQuest>();
    row->Set(&board);
    m_listSortQuest.push_back(row);
    board.m_mgQuest.push_back(row);
    return row;
}

void uiMerge::GetDailyQuest(std::deque<nvItemPtr>& queue, int count) const {
    m_state->checkQuestList();
    std::vector<nvItemPtr> asked;
    for (const CQuest* order : m_state->m_listQuest)
        asked.insert(asked.end(), order->xOrderItems.begin(), order->xOrderItems.end());
    G::Shuffle(asked);
    for (const nvItemPtr& item : asked | std::views::take(std::max(count, 0))) {
        const std::string id = item->xID.AsString();
        const int level =
            std::max(Numbers::RoundToInt(static_cast<float>(LevelOf(id)) * m_state->m_fDailyQuestDown), 1);
        queue.push_back(nvItem::Make(PieceId(ChainOf(id), level), item->xNum, item->xRate, item->xAttr));
    }
}

const CDailyQuestList* uiMerge::GetDailyQuestList() const {
    return DailyQuest ? DailyQuest->m_cDailyQuestList : nullptr;
}
