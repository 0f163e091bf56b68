// The bar above the board: what its orders ask for and can take, and how it is laid out and scrolled.

#include <algorithm>
#include <ranges>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/layout/Fitters.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/sound/GameSnd.h"
#include "game/board/uiMerge/uiMerge.State.h"
#include "game/board/widgets/QuestSmoothMove.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/orders/mgQuest.h"
#include "game/orders/special/mgQuestEvent.h"
#include "game/orders/tiles/MaxLevelReward.h"
#include "game/orders/tiles/mgCopyBank.h"
#include "game/orders/tiles/mgEventLevel.h"
#include "game/shops/banks/mgPigBank.h"
#include "game/tables/orders/OrderTables.h"

namespace {

constexpr float kSpaceBefore = 20, kSpaceAfter = 60, kSpaceBeforeEvents = 6;
/// Between the tiles in the column beside the board: room for what stands over a tile, its badge, timer or icon.
constexpr float kSpaceBetweenSideTiles = 60;
/// How long the bar takes to follow its first orders as the opening brings tiles in before them.
constexpr float kFollowSeconds = 0.3f;
/// Where the bar starts while its tiles stand beside the board: the first guest clear of the level badge.
constexpr float kSpaceBeforeBesideTiles = 100;
constexpr double DeliveryLobbyBlockSec = 3;
/// In the player's list of top-level rewards: its badge is on the bar.
constexpr int kBadgeShown = 3;

std::string CountedAs(const std::string& id) {
    return Strings::Replace(id, "_open", "");
}

int CountOf(const std::unordered_map<std::string, int>& counts, const std::string& id) {
    const auto found = counts.find(id);
    return found == counts.end() ? 0 : found->second;
}

/// An order that can be served, or a special order whose step's reward waits.
bool IsReadyTile(const Node* widget) {
    if (!widget) return false;
    if (const Ref<mgQuest> order = widget->GetComponent<mgQuest>()) return order->IsReady();
    const Ref<mgQuestEvent> special = widget->GetComponent<mgQuestEvent>();
    return special && special->IsReady();
}

/// How far a tile's texts and their chips reach past its left and right edges, in the units of its own rect, which
/// are the bar's once it has popped in; negative where they stop short of the edge. Measured through the local
/// places and scales below the tile, so that a tile still popping in, or not yet drawn, measures as it will show.
std::pair<float, float> ReachOf(const Node& widget) {
    const Rect tile = widget.LocalRect();
    float leftmost = tile.Max().x, rightmost = tile.x;
    bool any = false;
    for (const Ref<Label>& label : widget.GetComponentsInChildren<Label>()) {
        const Node* text = label->GetNode();
        for (const Node* part : std::initializer_list<const Node*>{text, text->Parent()}) {
            if (!part || part == &widget) continue;
            const Rect rect = part->LocalRect();
            float from = rect.x, to = rect.Max().x;
            for (const Node* node = part; node && node != &widget; node = node->Parent()) {
                const float scale = node->Scale().x, at = node->LocalPosition().x;
                std::tie(from, to) = std::minmax(at + from * scale, at + to * scale);
            }
            if (!(to > from)) continue;
            leftmost = std::min(leftmost, from);
            rightmost = std::max(rightmost, to);
            any = true;
        }
    }
    if (!any) return {0, 0};
    return {tile.x - leftmost, rightmost - tile.Max().x};
}

/// The room kept between two neighbouring tiles: none, unless a text of one of them, a special order's name or an
/// event's timer, reaches past its tile towards the other, which then stands clear of it.
float RoomBetween(const Node* before, const Node& after) {
    constexpr float kTextMargin = 4;
    if (!before) return 0;
    const float right = ReachOf(*before).second, left = ReachOf(after).first;
    if (right <= 0 && left <= 0) return 0;
    return std::max(0.f, right + left + kTextMargin);
}

}  // namespace

void uiMerge::State::CreateOrderBar() {
    Node& bar = *View().QuestList;
    for (Node* widget : bar.ChildrenSnapshot()) {
        // From the left end, so that nothing moves when the bar grows.
        widget->SetAnchors({}, {});
        if (const auto mover = widget->GetComponent<QuestSmoothMove>()) mover->Init();
    }
    if (Node* badge = View().MaxLevelPrefab) {
        m_nMaxlevelSiblingIndex = badge->SiblingIndex();
        m_prefabMaxLevel.init(&bar, {}, badge);
    }
    for (Node* widget : bar.ChildrenSnapshot()) {
        // The orders, also an event's, keep to the bar.
        const bool order = widget->GetComponent<mgQuest>() || widget->GetComponent<mgQuestEvent>();
        if (widget != View().MaxLevelPrefab.Get() && !order) m_barTiles.emplace_back(widget);
    }
    board.m_mgQuest = bar.GetComponentsInChildren<mgQuest>(Inactive::Include);
    std::erase_if(board.m_mgQuest,
                  [this](const mgQuest* row) { return row->GetNode() == View().SubQuestPrefab.Get(); });
    m_listSortQuest.assign(board.m_mgQuest.rbegin(), board.m_mgQuest.rend());
    for (mgQuest* row : m_listSortQuest) row->Set(&board);
    m_mgQuestEvent = bar.GetComponentsInChildren<mgQuestEvent>(Inactive::Include);

    if (const auto events = nvUIEventCenter::inst()) {
        events->OnRefresh.Subscribe(this, [this](nvUIEventState state, const std::string&) {
            if (state == nvUIEventState::Start || state == nvUIEventState::Play || state == nvUIEventState::End)
                RefreshBonusStrips();
            board.AutoAlignQuest();
        });
    }
}

void uiMerge::State::RefreshBonusStrips() const {
    for (mgQuest* row : board.m_mgQuest) row->RefreshBonus1();
}

void uiMerge::CheckAllQuest() {
    for (mgQuest* row : m_mgQuest) row->CheckQuest();
}

void uiMerge::checkAllBoardQuest() {
    for (mgSlot* slot : m_listSlot) slot->CheckQuest();
}

void uiMerge::CheckQuestEvent() {
    for (mgQuestEvent* panel : m_state->m_mgQuestEvent) panel->CheckQuest();
}

bool uiMerge::CheckClearQuestEvent(mgSlot* slot) {
    return std::ranges::any_of(m_state->m_mgQuestEvent,
                               [slot](mgQuestEvent* panel) { return panel->CheckClearQuest(slot); });
}

void uiMerge::CheckSetEvent(bool autoAlign) {
    for (mgQuestEvent* panel : m_state->m_mgQuestEvent) panel->SetQuest();
    if (autoAlign) AutoAlignQuest();
}

void uiMerge::CheckRemoveProbabilityEventItem(const std::string& eventId, int) {
    const CQuestEventList* event = GameDataManager::inst()->QuestEventManager->GetQuestEvent(eventId);
    if (event)
        nvRivetMng::inst()->SetProbabilityItemEnabled(event->RemoveRate, "@" + event->RemoveRate + "_" + eventId,
                                                      false);
}

void uiMerge::AddCntBoardItem(const std::string& id) {
    ++m_state->m_dicBoardItemCnt[CountedAs(id)];
    m_bChanged = true;
    CheckAllQuest();
}

void uiMerge::SubCntBoardItem(const std::string& id, bool checkOrders) {
    const auto count = m_state->m_dicBoardItemCnt.find(CountedAs(id));
    if (count == m_state->m_dicBoardItemCnt.end()) return;
    --count->second;
    m_bChanged = true;
    if (checkOrders) CheckAllQuest();
}

int uiMerge::GetCountBoardItem(const std::string& id) const {
    return CountOf(m_state->m_dicBoardItemCnt, id);
}

bool uiMerge::IsExistBoardItem(const std::string& id, int count) const {
    return !id.empty() && GetCountBoardItem(id) >= count;
}

void uiMerge::AddCntQuestItem(const std::string& id) {
    if (++m_state->m_dicQuestItemCnt[id] == 1) checkAllBoardQuest();
}

void uiMerge::SubCntQuestItem(const std::string& id) {
    const auto count = m_state->m_dicQuestItemCnt.find(id);
    if (count == m_state->m_dicQuestItemCnt.end()) return Log::Warning("SubCntBoardItem::: {}", id);
    count->second = std::max(count->second - 1, 0);
    count->second > 0 ? CheckAllQuest() : checkAllBoardQuest();
}

bool uiMerge::IsExistQuestItem(const std::string& id) const {
    return CountOf(m_state->m_dicQuestItemCnt, id) > 0;
}

bool uiMerge::IsQuestItem(const std::string& id) const {
    return std::ranges::any_of(m_mgQuest,
                               [&id](const mgQuest* row) { return row->IsActive() && row->IsQuestItem(id); });
}

void uiMerge::LoadMaxLevelReward() {
    m_state->m_prefabMaxLevel.allHide();
    if (IsEventBoard()) return;
    for (const auto& [id, entry] : *Player::inst()->xMaxLevelReward) {
        if (entry.xValue.AsInt() == kBadgeShown) AddMaxLevelReward(id, false);
    }
}

void uiMerge::AddMaxLevelReward(const std::string& id, bool popUp) {
    if (id.size() < 2) return;
    if (View->MaxLevelPrefab) {
        const Ref<Node> badge = m_state->m_prefabMaxLevel.NewPrefab();
        badge->SetSiblingIndex(m_state->m_nMaxlevelSiblingIndex);
        m_state->PlaceOnBar(*badge);
        badge->GetComponent<MaxLevelReward>()->Set(id, popUp);
    }
    if (!popUp) return;
    GameSnd::Play("max_level");
    Player::inst()->xMaxLevelReward->Update(id, kBadgeShown);
    AutoAlignQuest();
}

void uiMerge::State::PlaceOnBar(Node& widget) const {
    const float x = board.GetQuestSlotCenterX(&widget);
    widget.SetLocalPosition({std::isnan(x) ? widget.LocalPosition().x : x, QUEST_Y});
}

void uiMerge::State::PlaceTilesBesideBoard() {
    Node* side = View().SideTiles;
    if (!side) return;
    Node& bar = *View().QuestList;
    const bool room = side->ActiveInHierarchy();
    const Rect area = side->LocalRect();
    float top = area.Max().y;
    bool full = !room, movedBack = false, anyBeside = false;
    for (const Ref<Node>& tile : m_barTiles) {
        if (!tile) continue;
        const bool beside = tile->Parent() == side;
        // A hidden tile keeps its place until it shows again.
        if (!tile->ActiveSelf() && (beside ? room : true)) continue;
        const float height = tile->Size().y;
        full = full || top - height < area.y;
        if (full) {
            if (beside) {
                const Vec2 scale = tile->Scale();
                tile->SetParent(&bar, true);
                tile->SetScale(scale);
                movedBack = true;
            }
            continue;
        }
        if (!beside) {
            const Vec2 scale = tile->Scale();
            tile->SetParent(side, true);
            tile->SetScale(scale);
        }
        tile->GetOrAddComponent<QuestSmoothMove>()->Jump({area.Center().x, top - height / 2});
        top -= height + kSpaceBetweenSideTiles;
        anyBeside = anyBeside || tile->ActiveSelf();
    }
    m_bTilesBeside = anyBeside && !full;
    m_fBarStart = m_bTilesBeside ? kSpaceBeforeBesideTiles : kSpaceBefore;
    if (!movedBack) return;
    // Back on the bar, the tiles stand at its left end in their first order; the banks go to its right end after.
    for (const Ref<Node>& tile : std::views::reverse(m_barTiles)) {
        if (tile && tile->Parent() == &bar) tile->SetAsFirstSibling();
    }
    if (View().MaxLevelPrefab) m_nMaxlevelSiblingIndex = View().MaxLevelPrefab->SiblingIndex();
}

// Left to right: the tiles, the reward box last of them, side orders, ready orders from the latest, the other orders
// from the oldest, the banks. The reward box stands beside the orders, whose pieces it holds, so that a bar scrolled
// past the tiles to its first orders keeps it in view.
void uiMerge::State::SortOrderRows() {
    std::ranges::stable_sort(m_listSortQuest, {}, [](const mgQuest* row) {
        return std::tuple(row->IsSubQuest, row->QuestOKNo, -row->QuestMakeNo);
    });
    Node& bar = *View().QuestList;
    if (const Ref<Node> box = bar.Find("RewardBox"); box && box->Parent() == &bar) box->SetAsLastSibling();
    for (const mgQuest* row : std::views::reverse(m_listSortQuest)) {
        if (row->IsActive()) row->GetNode()->SetAsLastSibling();
    }
    for (const Component* bank : std::initializer_list<Component*>{board.PigBank, board.CopyBank}) {
        if (bank && bank->ActiveSelf()) bank->GetNode()->SetAsLastSibling();
    }
}

void uiMerge::AutoAlignQuest(bool force) {
    if (!isVisible() || !View->TopQuestGroup->ActiveSelf() || (LockAutoAlignQuest && !force)) return;
    m_state->PlaceTilesBesideBoard();
    m_state->SortOrderRows();
    Node& bar = *View->QuestList;
    float x = BarStart();
    // Where the first guest ends: the tiles before it and it stay in view beside the event buttons.
    float firstGuestEnd = 0;
    // Where the first order's pay chip ends, in the bar's units; 0 without one.
    float firstPayEnd = 0;
    bool orderSeen = false;
    const Node* before = nullptr;
    for (Node* widget : bar.Children()) {
        if (!widget->ActiveSelf()) continue;
        // A name or timer set since the last frame is measured as it will show.
        Layout::Rebuild(*widget);
        x += RoomBetween(std::exchange(before, widget), *widget);
        widget->GetOrAddComponent<QuestSmoothMove>()->SetMove({x + widget->Size().x / 2, QUEST_Y});
        const mgQuest* order = widget->GetComponent<mgQuest>();
        if (order && !std::exchange(orderSeen, true)) {
            const Node* pay = order->PayChip();
            const Rect tile = widget->CanvasBounds();
            if (pay && pay->ActiveInHierarchy() && tile.width > 0 && widget->Size().x > 0) {
                const float unitsPerCanvas = widget->Size().x / tile.width;
                firstPayEnd = x + (pay->CanvasBounds().Max().x - tile.x) * unitsPerCanvas;
            }
        }
        x += widget->Size().x;
        const bool guest = order || widget->GetComponent<mgQuestEvent>();
        if (guest && firstGuestEnd == 0) firstGuestEnd = x;
    }
    KeepOrdersClearOfEventButtons(firstGuestEnd, RoomForFirstPay(firstPayEnd));
    // A row that fits its window beside the board's tiles stays still.
    const bool fits = m_state->m_bTilesBeside && x <= View->QuestScroll->GetNode()->Size().x;
    bar.SetSize({x + (fits ? 0 : kSpaceAfter), bar.Size().y});
    // From the opening until the player presses the board, with no order ready, the first two orders keep the view
    // while tiles and orders come in.
    if (m_state->m_bBarOpening && !m_state->m_bShowingFirstOrders && !m_state->m_barScroll.IsActive() &&
        !FirstReadyTile())
        ShowFirstOrders(kFollowSeconds, force);
}

float uiMerge::RoomForFirstPay(float firstPayEnd) const {
    // On a tall phone the row grows into the room above the board, and fewer of its tiles fit across: it grows no
    // further than keeps the first guest's pay chip whole within the screen. It never shrinks for it: on a phone a
    // row whose first guest comes after many tiles scrolls, as it did.
    constexpr float kChipMargin = 8;
    const Node* grown = View->TopQuestGroup->Parent();
    if (!grown || !grown->Parent()) return 0;
    const float room = grown->Parent()->Size().x;
    const float need = firstPayEnd > 0 ? firstPayEnd + kChipMargin : 0;
    return need > 0 && need < room ? need : 0;
}

void uiMerge::KeepOrdersClearOfEventButtons(float firstGuestEnd, float payRoom) {
    // The event buttons stand over the right end of the row: the guests scroll out of sight before them, rather than
    // queue under them with their faces and gold covered.
    // Measured by the buttons, since the row may not have been laid out since one of them came or went.
    // They stand in two columns of cells as wide as a button's timer; a third button starts a second line, which
    // scrolls. On a tall phone, whose guests are larger, the buttons keep a phone's size. Where two columns would leave
    // the row no room for its first guest, after the tiles before it, they stand in one, which scrolls: a player sees
    // an order before a second column of events. Where one column still leaves it no room, the row grows no further
    // than shows the first guest whole beside it.
    Node& buttons = *View->SubEventList;
    const Ref<Grid> grid = buttons.GetComponent<Grid>();
    Node* grown = View->TopQuestGroup->Parent();
    const Ref<ScaleFitter> fitter = grown ? grown->GetComponent<ScaleFitter>() : nullptr;
    const float room = grown && grown->Parent() ? grown->Parent()->Size().x : 0;
    if (!grid || !fitter || !(room > 0)) return;
    int shown = 0;
    for (const Node* button : buttons.Children())
        if (button->ActiveSelf()) ++shown;
    const Insets& padding = grid->Padding();
    const auto widthOf = [&](int columns) {
        return columns * grid->CellSize().x + std::max(columns - 1, 0) * grid->Spacing().x + padding.left +
               padding.right;
    };
    // The row's width is the room over its scale; the buttons keep a phone's size beside the grown guests, and the
    // window's margin is in the row's units.
    Node& window = *View->SubEventScroll;
    const float margin = kSpaceBeforeEvents - window.AnchoredPosition().x;
    const auto reserveOf = [&](int columns, float scale) {
        return columns > 0 ? widthOf(columns) / scale + margin : 0;
    };
    const auto fits = [&](int columns, float scale) {
        return firstGuestEnd <= room / scale - reserveOf(columns, scale);
    };
    Vec2 contents = {payRoom, fitter->Contents().y};
    const float grows = std::max(fitter->ScaleFor(contents), 1.0f);
    int columns = std::min(shown, 2);
    if (columns == 2 && !fits(2, grows)) columns = 1;
    if (columns > 0 && grows > 1 && !fits(columns, grows)) {
        // The largest scale at which the first guest ends before the column, and at least a phone's, where a row
        // that has no room for it either scrolls.
        const float most = std::max((room - widthOf(columns)) / (firstGuestEnd + margin), 1.0f);
        if (most < grows) contents.x = room / most;
    }
    fitter->SetContents(contents);
    const float scale = grown->Scale().x > 1 ? grown->Scale().x : 1;
    if (window.Scale().x != 1 / scale) window.SetScale({1 / scale, 1 / scale});
    if (grid->Columns() != std::max(columns, 1)) grid->SetColumns(std::max(columns, 1));
    const float width = widthOf(columns);
    const float reserve = reserveOf(columns, scale);
    // The list's window is as wide as the columns in use, lest it take the taps meant for the orders beside it.
    window.SetSize({width, window.Size().y});
    View->QuestScroll->GetNode()->SetOffsets({0, 0}, {-reserve, 0});
}

void uiMerge::AutoAlignQuest(bool force, Node* target, float seconds, Action onComplete) {
    // A player back on the board comes to serve the order that is ready: the tiles that come in with the opening, with
    // the windows it shows, leave it in view. Once she has pressed the board, what comes in shows itself.
    // With none ready, the first orders keep it.
    if (m_state->m_bBarOpening && !IsReadyTile(target)) {
        if (Node* ready = FirstReadyTile()) {
            target = ready;
        } else {
            return ShowFirstOrders(seconds, force, std::move(onComplete));
        }
    }
    AutoAlignQuest(force);
    ScrollView* scroll = View->QuestScroll;
    // Where the bar stands with the target in the middle of the view; NaN when it is not on the bar or all shows.
    ScrollBar(
        [this, scroll, target = Ref<Node>(target)] {
            const float centre = GetQuestSlotCenterX(target.Get());
            const float window = scroll->Viewport()->Size().x, overhang = View->QuestList->Size().x - window;
            if (std::isnan(centre) || overhang <= 0) return std::numeric_limits<float>::quiet_NaN();
            return Clamp01((centre - window / 2) / overhang);
        },
        seconds, std::move(onComplete));
}

void uiMerge::ShowFirstOrders(float seconds, bool force, Action onComplete) {
    // On a phone the tiles stand before the guests, and beside the event buttons they can leave room for a single
    // order: the bar scrolls past them as far as shows its first two orders whole, and no further, so that the tiles
    // nearest to them still show and the rest are a scroll away.
    constexpr float kMargin = 8;
    m_state->m_bShowingFirstOrders = true;
    AutoAlignQuest(force);
    m_state->m_bShowingFirstOrders = false;
    ScrollView* scroll = View->QuestScroll;
    ScrollBar(
        [this, scroll] {
            const Node* first = nullptr;
            const Node* second = nullptr;
            for (const Node* widget : View->QuestList->Children()) {
                if (!widget->ActiveSelf() || !widget->GetComponent<mgQuest>()) continue;
                (first ? second : first) = widget;
                if (second) break;
            }
            const Node* last = second ? second : first;
            const float window = scroll->Viewport()->Size().x, overhang = View->QuestList->Size().x - window;
            if (!last || overhang <= 0) return std::numeric_limits<float>::quiet_NaN();
            const float start = GetQuestSlotCenterX(first) - first->Size().x / 2;
            const float end = GetQuestSlotCenterX(last) + last->Size().x / 2 + kMargin;
            if (std::isnan(start) || std::isnan(end)) return std::numeric_limits<float>::quiet_NaN();
            // Where the window is too narrow for both, the first order keeps its left end in view, and the reward box
            // before it, which holds what the player has to take, stays whole.
            float goal = std::min(end - window, start - kMargin);
            if (const Ref<Node> box = View->QuestList->Find("RewardBox"); box && box->ActiveSelf()) {
                const float boxCentre = GetQuestSlotCenterX(box.Get());
                if (!std::isnan(boxCentre)) goal = std::min(goal, boxCentre - box->Size().x / 2 - kMargin);
            }
            return Clamp01(goal / overhang);
        },
        seconds, std::move(onComplete));
}

void uiMerge::ScrollBar(const std::function<float()>& aim, float seconds, Action onComplete) {
    ScrollView* scroll = View->QuestScroll;
    const float goal = aim();
    if (std::isnan(goal)) {
        if (onComplete) onComplete();
        return;
    }
    m_state->m_barScroll.Kill();
    scroll->StopMovement();
    // Orders and tiles come and go while the bar scrolls, and move the target along it: the scroll follows it there.
    const float from = scroll->NormalizedPosition().x;
    m_state->m_barScroll =
        Tween::Value(scroll, 0, 1, seconds, [scroll, aim, from, goal = goal](float progress) mutable {
            if (const float now = aim(); !std::isnan(now)) goal = now;
            scroll->SetHorizontalNormalizedPosition(from + (goal - from) * progress);
        }).SetEase(Ease::OutCubic);
    // Also when a later scroll cuts this one short: the caller may be holding the screen locked.
    if (onComplete) m_state->m_barScroll.OnKill(this, std::move(onComplete));
}

mgQuest* uiMerge::FirstReadyOrder() const {
    for (Node* widget : View->QuestList->Children()) {
        if (mgQuest* order = widget->GetComponent<mgQuest>(); order && order->IsReady()) return order;
    }
    return nullptr;
}

Node* uiMerge::FirstReadyTile() const {
    for (Node* widget : View->QuestList->Children())
        if (IsReadyTile(widget)) return widget;
    return nullptr;
}

float uiMerge::BarStart() const {
    // A special order's name may be wider than its tile and grows to the left: where that tile comes first, as on a
    // tablet, whose counter holds the tiles before it, the name stood past the bar's start and the screen's edge.
    constexpr float kChipMargin = 4;
    const float start = m_state->m_fBarStart;
    for (const Node* widget : View->QuestList->Children()) {
        if (!widget->ActiveSelf()) continue;
        const Rect tile = widget->CanvasBounds();
        if (!(tile.width > 0) || !(widget->Size().x > 0)) return start;
        float leftmost = tile.x;
        for (const Ref<Label>& label : widget->GetComponentsInChildren<Label>())
            if (const Node* chip = label->GetNode()->Parent()) leftmost = std::min(leftmost, chip->CanvasBounds().x);
        const float reach = (tile.x - leftmost) * widget->Size().x / tile.width;
        return reach > 0 ? std::max(start, reach + kChipMargin) : start;
    }
    return start;
}

float uiMerge::GetQuestSlotCenterX(const Node* target) const {
    float x = BarStart();
    const Node* before = nullptr;
    for (const Node* widget : View->QuestList->Children()) {
        if (!widget->ActiveSelf()) continue;
        x += RoomBetween(std::exchange(before, widget), *widget);
        if (widget == target) return x + widget->Size().x / 2;
        x += widget->Size().x;
    }
    return std::numeric_limits<float>::quiet_NaN();
}

int uiMerge::GetQuestMakeNo() {
    return m_state->m_nQuestMakeNo++;
}

int uiMerge::GetQuestOKNo() {
    return m_state->m_nQuestOKNo++;
}

void uiMerge::MarkDelivery() {
    m_state->m_fDeliveryAt = Time::Real();
}

bool uiMerge::isDeliveryPlaying() const {
    return LockAutoAlignQuest && Time::Real() - m_state->m_fDeliveryAt < DeliveryLobbyBlockSec;
}

void uiMerge::AddQuestExp(Vec2 position, const nvEncrypt& amount) {
    if (IsMainBoard()) return AddGold(position, amount.AsInt(), false);
    if (MgEventLevel) MgEventLevel->Add(position, amount.AsInt());
}
