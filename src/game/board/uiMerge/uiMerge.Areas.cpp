#include <ranges>
#include <set>

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/ui/LayoutSource.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/G.h"
#include "framework/services/sound/GameSnd.h"
#include "game/board/areas/mgSealArea.h"
#include "game/board/uiMerge/uiMerge.State.h"
#include "game/player/money/MoneyPanel.h"
#include "game/tables/items/RewardTables.h"

namespace {
constexpr int kExtended = 7;
constexpr int kLastLevelWithoutOffer = 4;
}  // namespace

void uiMerge::State::CreateLockAreas() {
    m_initSlots = mgInitSlot::LoadLayout();
    const Json areas = nvRivetMng::inst()->GetObjectArray("board_area");
    for (const auto& [name, row] : areas.Members()) {
        m_lockAreas.push_back(View().LockAreaPrefab->Clone(View().LockAreaGroup)->GetComponent<mgSealArea>());
        m_lockAreas.back()->Set(name, row);
    }
}

bool uiMerge::State::initSlotLockLv() {
    Node& cells = *View().ContentItems;
    Layout::Rebuild(cells);
    std::set<std::pair<float, float>> places;
    for (const mgSlot* slot : board.m_listSlot) places.emplace(slot->Position().x, slot->Position().y);
    const bool laidOut = places.size() == board.m_listSlot.size();

    for (const mgSlot* slot : board.m_listSlot) {
        m_initSlots[slot->GetNo()].SetLv(laidOut ? getLockAreaLv(slot->Position()) : 0);
    }
    if (!laidOut) {
        Main::SendLog("@락배치",
                      Format("pos:{0}/{1} active:{2} scale:{3:F5} scr:{4}x{5}", places.size(), cells.ChildCount(),
                             cells.ActiveInHierarchy(), cells.WorldScale().x, G::SW, G::SH));
    }
    return laidOut;
}

int uiMerge::State::getLockAreaLv(Vec2 position) const {
    for (const mgSealArea* area : m_lockAreas) {
        if (const int level = area->HitTestLv(position); level > 0) return level;
    }
    return 0;
}

Json uiMerge::State::getSealItems(int level) const {
    Json entries = Json::Array();
    for (const mgInitSlot& cell : m_initSlots) {
        if (cell.GetLv() == level && !cell.ToData().IsNull()) entries.Add(cell.ToData());
    }
    return entries;
}

int uiMerge::GetUnSealDiamond(int no) const {
    return std::max(m_state->m_initSlots[no].GetUnSealDiamond(), 1);
}

// An event board has no areas, and so no closed cells.
void uiMerge::State::checkCloseSlot() {
    m_sCloseLv = ",";
    for (const mgSealArea* area : m_lockAreas) {
        if (board.IsMainBoard() && area->GetLv() > 0) m_sCloseLv += Format("{0},", area->GetLv());
    }
    for (mgSlot* slot : board.m_listSlot) {
        slot->SetClose(IsInCommaList(m_sCloseLv, std::to_string(getInitSlotLv(slot->GetNo()))));
    }
}

void uiMerge::UnSealArea(const std::string& name, bool effect) {
    State& state = *m_state;
    if (IsEventBoard() || IsInCommaList(state.x_sUnSealArea.Text(), name)) return;
    state.x_sUnSealArea.SetString(state.x_sUnSealArea.AsString() + name + ",");

    const Ref<Node> node = View->LockAreaGroup->Find(name);
    const Ref<mgSealArea> area = node ? node->GetComponent<mgSealArea>() : nullptr;
    state.setBoardItems(state.getSealItems(area ? area->GetLv() : 0), effect);
    if (area) area->HideArea();
    if (effect) {
        for (const nvItemPtr& reward : GameDataManager::inst()->UnSealRewardManager->GetReward(name)) {
            Money->Add(reward, area ? area->Position() : Vec2{});
        }
        GameSnd::Play("UnSealArea");
    }
    state.checkCloseSlot();
    OnChangeBoardSlot(true);
}

void uiMerge::State::checkSealArea() {
    if (std::exchange(m_nCheckLevel, m_nPlayerLevel) == m_nPlayerLevel) return;
    for (mgSealArea* area : m_lockAreas) area->CheckUnSealButton(m_nPlayerLevel);
    board.CheckBoardExtend();
}

void uiMerge::UnSealEWSN(int no) {
    const int x = no % BoardGrid::Columns, y = no / BoardGrid::Columns;
    if (x > 0) m_state->xyToNo(x - 1, y);
    if (x < BoardGrid::Columns - 1) m_state->xyToNo(x + 1, y);
    m_state->xyToNo(x, y + 1);
    m_state->xyToNo(x, y - 1);
}

void uiMerge::State::xyToNo(int x, int y) {
    if (mgSlot* slot = board.GetSlot(x + BoardGrid::Columns * y)) slot->UnSeal(false);
}

void uiMerge::CheckBoardExtend() {
    State& state = *m_state;
    // A purchase can be restored before any board is set up; the opening then comes here itself.
    if (m_enumBoardType == BoardType::None || state.m_bBoardTypeChange) return;
    state.m_nBoard7Extend = Player::DB2->GetInt("Board_7expand");
    if (!IsBoardExtend()) {
        for (int no = BoardGrid::Cells - 1; no >= BoardGrid::FirstExtensionCell; --no) {
            if (!GetSlot(no)->IsVoid()) state.checkRepairCloseSlot(*GetSlot(no));
        }
        if (!Player::inst()->InApp_isBuy("board_7extend")) return state.setBoardExtend(false);
        state.m_nBoard7Extend = kExtended;
        Player::DB2->SetInt("Board_7expand", kExtended);
    }
    state.setBoardExtend(true);
    // Asked every time, since the row may have been bought while an event board showed.
    UnSealArea("expand", true);
}

bool uiMerge::IsBoardExtend() const {
    return m_state->m_nBoard7Extend == kExtended;
}

// The ninth row takes the strip's place, and the strip goes under it. So that the strip keeps clear of the buttons
// under the board, the board shrinks about the top of its cells until the strip's foot is back where it was.
void uiMerge::State::setBoardExtend(bool shown) {
    const Vec2 growth{0, shown ? BoardGrid::Pitch : 0};
    View().BoardRectTF->SetSizeDelta(m_vec2BoardSize + growth);
    View().BoardRectTF->SetAnchoredPosition(m_vec3Board - growth / 2);
    View().BoardStrip->SetAnchoredPosition(m_stripHome - growth);
    View().MergeGroup->SetScale(m_stripFoot / (m_stripFoot + growth.y));
    const bool offered = !shown && m_nPlayerLevel > kLastLevelWithoutOffer;
    View().BoardExpandOff->SetActive(offered);
    View().GameTipGroup->SetActive(!shown && !offered);
    for (int no = BoardGrid::FirstExtensionCell; no < BoardGrid::Cells; ++no) board.GetSlot(no)->SetActive(shown);
}

void uiMerge::OnClickBoardExpand() {
    Main::OpenUI("BoardExpand");
}

uiMerge::SpriteHandle uiMerge::GetSealSprite() const {
    if (!m_state->m_arrSeal.empty()) return Random::Pick(m_state->m_arrSeal);
    return m_state->m_sprSeal ? m_state->m_sprSeal : View->DefaultSealSprtie;
}

uiMerge::SpriteHandle uiMerge::GetFixedSprite() const {
    return m_state->m_sprFixed ? m_state->m_sprFixed : View->DefaultFixedSprtie;
}
