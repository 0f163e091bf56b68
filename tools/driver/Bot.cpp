// A player that reaches a level by taps and drags alone. It reads the game's state to choose, but acts only by input.
// With --verbose it says what it does.

#include <algorithm>
#include <iterator>
#include <map>
#include <random>
#include <set>

#include "driver/CollectPopups.h"
#include "driver/Driver.h"
#include "engine/core/Strings.h"
#include "engine/io/SystemClock.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Label.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "game/board/mgItem/mgItem.h"
#include "game/board/mgSlot/mgSlot.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/nvUIEventRegister.h"
#include "game/events/common/nvUIEventTypes.h"
#include "game/orders/mgQuest.h"
#include "game/orders/mgQuestReward.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/Table.h"
#include "game/tables/items/BookTables.h"
#include "game/tables/orders/OrderTables.h"
#include "game/tables/town/TownTables.h"
#include "game/town/Floors.h"

namespace {

/// Rounds in a row that may pass with nothing done before the bot gives up.
constexpr int kMostIdleRounds = 200;
/// Rounds in a row that may pass with no change to the board, the purse or the town.
constexpr int kMostRoundsWithoutProgress = 1000;
/// Free cells that the bot keeps, so that rewards and producers have room.
constexpr int kSpareCells = 2;
/// Taps on a story that may pass before the bot looks for what holds it up.
constexpr int kMostStoryTaps = 60;
/// Drags that one hint may ask for before the bot skips it: one whose drag the board refuses never goes.
constexpr int kMostHintDrags = 3;
/// Rounds between two tries to make room through the storage.
constexpr int kRoundsBetweenStoring = 20;

struct Pace {
    long taps = 0, drags = 0;
    /// Times that the bot had to wait because it had no energy.
    int outOfEnergy = 0;
};

class Bot {
public:
    explicit Bot(Driver& driver) : m_driver(driver) {}

    /// Plays until the level is reached, or for at most that many rounds.
    void Play(int level, long rounds = -1) {
        std::string last, lastProgress;
        int still = 0;
        m_level = Main::inst() ? Me().GetLevel() : 0;
        for (int idle = 0, same = 0; !Reached(level) && rounds-- != 0; ++idle) {
            // Levels come from decorations, so a finished tower is as high as a player goes.
            if (TowerFinished()) {
                fmt::print("the tower is finished at level {}\n", Me().GetLevel());
                return;
            }
            if (Round()) idle = 0;
            if (idle == kMostIdleRounds) Stuck("nothing to do");
            std::string now = m_driver.State().ToString();
            same = now == last ? same + 1 : 0;
            last = std::move(now);
            if (same == kMostIdleRounds) Stuck("nothing changes");
            // Screens may come and go, but the board, the purse and the town must move on now and then.
            std::string progress = Progress();
            still = progress == lastProgress ? still + 1 : 0;
            lastProgress = std::move(progress);
            if (still == kMostRoundsWithoutProgress) Stuck("it goes round in circles");
            if (Main::inst() && Player::inst()->GetLevel() > m_level) Record(Player::inst()->GetLevel());
        }
    }

private:
    // ---- Reading the game

    static uiMerge& Board() { return *Main::MergeUI(); }
    static Player& Me() { return *Player::inst(); }

    std::string Screen() const { return m_driver.State()["screen"].AsString(); }

    std::string Progress() const {
        Json state = m_driver.State();
        // The clock moves on with every round, whatever the bot does.
        for (const char* passing : {"screen", "hint", "energy", "days"}) state.Remove(passing);
        return state.ToString();
    }

    bool Reached(int level) const {
        return Main::inst() && Me().GetLevel() >= level && Main::IsUIVisible("Merge") && !Main::IsOpenActiveUI() &&
               Main::CurrentTutorial().empty() && !Main::IsUIVisible("StoryDialogue") && Board().IsUIEventChecked();
    }

    bool TowerFinished() const {
        return Main::inst() && Me().GetFloor() > LastFloor() && Main::IsUIVisible("Merge") && !Main::IsOpenActiveUI() &&
               Main::CurrentTutorial().empty() && !Main::IsUIVisible("StoryDialogue") && Board().IsUIEventChecked();
    }

    std::vector<mgSlot*> Cells() const {
        std::vector<mgSlot*> cells;
        for (int no = 0; no < BoardGrid::Cells; ++no) {
            if (mgSlot* slot = Board().GetSlot(no); slot && !slot->IsNoExtend()) cells.push_back(slot);
        }
        return cells;
    }

    /// How many of each piece the orders ask for.
    std::map<std::string, int> Wanted() const {
        std::map<std::string, int> wanted;
        for (const Ref<mgQuest>& order : Board().m_mgQuest) {
            if (!order->IsActive()) continue;
            const CQuest* quest = GameDataManager::inst()->QuestManager->GetQuest(order->GetQuestID());
            if (!quest) continue;
            for (const nvItemPtr& item : quest->xOrderItems)
                wanted[item->xID.AsString()] += std::max(1, item->xNum.AsInt());
        }
        return wanted;
    }

    int FreeCells() const { return Board().GetVoidSlotNum(); }

    const CBook* Book(const mgSlot& slot) const { return Board().GetBook(slot.GetName()); }

    bool Settled(const mgSlot& slot) const { return slot.GetItem() && !slot.IsInHand(); }

    // ---- Acting

    Vec2 PointOf(const mgSlot& slot) const { return slot.GetNode()->CanvasPosition(); }

    void TapCell(const mgSlot& slot) {
        Log::Debug("[bot] tap cell {} {}", slot.GetNo(), slot.GetID());
        m_driver.TapAt(PointOf(slot));
        ++m_pace.taps;
        m_driver.Wait(0.25);
    }

    void DragCell(const mgSlot& from, const mgSlot& to) {
        Log::Debug("[bot] drag {} {} to {} {}", from.GetNo(), from.GetID(), to.GetNo(), to.GetID());
        m_driver.Drag(PointOf(from), PointOf(to));
        ++m_pace.drags;
        m_driver.Wait(0.4);
    }

    /// Taps the first node of the names that a tap would reach now.
    bool TapAny(std::initializer_list<std::string_view> names) {
        for (const std::string_view name : names) {
            if (const Ref<Node> node = m_driver.FindTappable(name)) {
                Log::Debug("[bot] tap {}", name);
                m_driver.TapAt(*m_driver.TapPoint(*node));
                ++m_pace.taps;
                m_driver.Wait(0.5);
                return true;
            }
        }
        return false;
    }

    void Rest(double seconds) { m_driver.Away(seconds); }

    // ---- A round: one thing done, or false

    bool Round() {
        m_driver.Wait(0.1);
        if (!Main::inst()) return TapAny({"Start", "Play", "Skip"}) || (m_driver.Wait(0.5), false);
        // The stand-ins of adverts and of the consent to them come over anything.
        if (TapAny({"Finish", "AdvertConsent/No"})) return true;
        if (const std::string hint = Main::CurrentTutorial(); !hint.empty() && FollowHint(hint)) return true;
        if (Main::IsUIVisible("StoryDialogue") || Screen() == "StoryDialogue") {
            Log::Debug("[bot] read, under the hint \"{}\"", Main::CurrentTutorial());
            // A hint that shows over a story can hold it up; a player skips the hint.
            if (++m_storyTaps > kMostStoryTaps && TapAny({"SkipHint"})) return true;
            if (TapAny({"StoryDialogue/next"})) return true;
            m_driver.TapAt({});
            ++m_pace.taps;
            m_driver.Wait(0.3);
            return true;
        }
        m_storyTaps = 0;
        // The town counts its building mode as something open over it.
        const std::string screen = Screen();
        if (screen == "Lobby" && Main::IsLobby()) return PlayTown();
        if (Main::IsOpenActiveUI() || screen != "Merge") return ClosePopup();
        if (Main::IsUIVisible("Merge")) return PlayBoard();
        m_driver.Wait(0.5);
        return false;
    }

    bool FollowHint(const std::string& hint) {
        if (hint.starts_with("drag_")) {
            const auto cells = Strings::Split(hint.substr(5), '_');
            const mgSlot* from = Board().GetSlot(Strings::ParseInt(cells.at(0)).value_or(-1));
            const mgSlot* to = Board().GetSlot(Strings::ParseInt(cells.at(1)).value_or(-1));
            if (!from || !to) Stuck("the hint " + hint + " names no cells");
            // A hint that no longer fits the board, or whose drag the board refuses (onto a cell that a crate still
            // covers), is skipped, as a player would.
            m_hintDrags = hint == m_draggedHint ? m_hintDrags + 1 : 1;
            m_draggedHint = hint;
            if (from->IsVoid() || m_hintDrags > kMostHintDrags) return TapAny({"SkipHint"});
            m_driver.Wait(0.5);
            DragCell(*from, *to);
            return true;
        }
        if (hint == "tap_basket") {
            for (const mgSlot* slot : Cells()) {
                if (slot->GetName() == "basket" && slot->IsActiveMake()) {
                    m_driver.Wait(0.5);
                    TapCell(*slot);
                    return true;
                }
            }
            Stuck("the hint tap_basket shows, but no basket makes");
        }
        const std::map<std::string, std::string_view> controls = {{"serve_order", "ClearButton"},
                                                                  {"go_build", "BuildDecoButton"},
                                                                  {"buy_decoration", "Buy"},
                                                                  {"back_to_board", "Lobby/Play"},
                                                                  {"open_storage", "InventoryButton"}};
        if (const auto control = controls.find(hint); control != controls.end()) {
            if (TapAny({control->second})) return true;
            m_driver.Wait(0.5);
            return false;
        }
        if (hint == "tap_bubble" || hint == "pop_bubble") {
            for (const mgSlot* slot : Cells()) {
                if (slot->IsBubble()) {
                    TapCell(*slot);
                    return TapAny({"PopFree", "Pop"}) || true;
                }
            }
        }
        return TapAny({"GotIt"}) || (!Main::IsUIVisible("StoryDialogue") && TapAny({"SkipHint"}));
    }

    bool ClosePopup() {
        if (Screen() == "LevelUp") return ClaimLevelRewards();
        if (TapAny({"take", "Choice", "Claim", "TouchToCollect", "Employ", "Ok", "OK", "ok", "GotIt", "CloseButton",
                    "Close", "close"}))
            return true;
        if (LeaveCollectEventPopup(m_driver)) return true;
        const std::string screen = Screen();
        Log::Debug("[bot] back on {}", screen);
        m_driver.Back();
        m_driver.Wait(0.6);
        if (Screen() != screen) return true;
        m_driver.Wait(1);
        return false;
    }

    bool PlayBoard() {
        if (!Board().IsUIEventChecked() || Board().isDeliveryPlaying()) {
            m_driver.Wait(0.3);
            return false;
        }
        if (TapAny({"ClearButton", "OpenArea"})) return (m_orderScrolls = 0), true;
        if (ScrollToReadyOrder()) return true;
        if (OpenLevelRewards()) return true;
        if (TakeReward()) return true;
        if (Collect() || Merge()) return true;
        if (UseBooster(FreeCells() <= kSpareCells)) return true;
        if (Me().xGold.AsInt() >= DecorationPrice() && Me().GetFloor() <= LastFloor()) {
            m_driver.Tap("Merge/Town");
            ++m_pace.taps;
            m_driver.Wait(1);
            return true;
        }
        if (FreeCells() <= kSpareCells && Sell(false)) return true;
        if (FreeCells() > 0 && Make()) return true;
        if (FreeCells() == 0 && (Sell(true) || Store() || AddStorageSlot())) return true;
        // With energy to spend and nothing on the board that makes what the orders ask for, the orders wait for a new
        // producer, which comes with levels: a player sells what the orders do not need, for the gold of the next
        // decoration.
        if (Me().xEnergy.AsInt() >= 1 && Me().xGold.AsInt() < DecorationPrice() && Sell(false)) return true;
        // Energy comes back, and producers recharge.
        const bool spent = Me().xEnergy.AsInt() < 1;
        m_pace.outOfEnergy += spent;
        const double energyTime = Main::GetIntCfg("EnergyTime");
        Rest(spent ? energyTime * 50 : energyTime * 2);
        return false;
    }

    /// An order ready to serve may stand out of sight at the end of the order bar, behind the event buttons, when the
    /// tiles before it take the room: a player drags the bar to it. The drags are counted while an order is ready, so
    /// that one that stopped being ready before it came into sight (its pieces merged or sold) spends none of the next
    /// one's.
    bool ScrollToReadyOrder() {
        const std::vector<Ref<Node>> bars = m_driver.FindAll("Merge/QuestScroll");
        if (bars.empty()) return false;
        const std::vector<Ref<Node>> buttons = m_driver.FindAll("ClearButton");
        if (std::ranges::none_of(buttons, [](const Ref<Node>& button) { return button->ActiveInHierarchy(); })) {
            m_orderScrolls = 0;
            return false;
        }
        if (m_orderScrolls >= kMostOrderScrolls) return false;
        const Rect bar = bars.front()->CanvasBounds();
        for (const Ref<Node>& button : buttons) {
            if (!button->ActiveInHierarchy()) continue;
            const float x = button->CanvasBounds().Center().x;
            const float shift = bar.width * 0.4f;
            const float y = bar.Center().y;
            ++m_orderScrolls;
            Log::Debug("[bot] drag the order bar to a ready order");
            if (x > bar.Center().x) {
                m_driver.Drag({bar.Center().x + shift / 2, y}, {bar.Center().x - shift / 2, y});
            } else {
                m_driver.Drag({bar.Center().x - shift / 2, y}, {bar.Center().x + shift / 2, y});
            }
            ++m_pace.drags;
            m_driver.Wait(1);
            return true;
        }
        return false;
    }

    static int LevelRewardsWaiting() { return Me().GetLevel() - Me().GetFloorLevelReward(); }

    /// Each level reached hands out rewards, which wait until the player taps the level badge and claims them: the
    /// energy and diamonds go to their counters, and the pieces (boosters, producers' parts, chests, stars) to the
    /// order reward box, from which they come onto the board as the order rewards do.
    bool OpenLevelRewards() {
        if (LevelRewardsWaiting() <= 0) return false;
        Log::Debug("[bot] open the rewards of {} levels", LevelRewardsWaiting());
        return TapAny({"level/Open"});
    }

    /// Claims one level's rewards a tap, as the button wakes again after each; once all are claimed the window closes
    /// by itself, and only one that stays open is closed.
    bool ClaimLevelRewards() {
        if (LevelRewardsWaiting() > 0) {
            m_levelUpWaits = 0;
            // The grey button shows while the next level's rewards unwrap.
            const std::vector<Ref<Node>> grey = m_driver.FindAll("LevelUp/Claim/off");
            const bool unwrapping =
                std::ranges::any_of(grey, [](const Ref<Node>& node) { return node->ActiveInHierarchy(); });
            if (!unwrapping && TapAny({"LevelUp/Claim"})) {
                Log::Debug("[bot] claimed, {} levels still waiting", LevelRewardsWaiting());
                return true;
            }
            m_driver.Wait(0.3);
            return true;
        }
        if (++m_levelUpWaits <= kMostLevelUpWaits) {
            m_driver.Wait(0.5);
            return true;
        }
        m_levelUpWaits = 0;
        return TapAny({"LevelUp/CloseButton", "LevelUp/Close"}) || (m_driver.Back(), m_driver.Wait(0.6), true);
    }

    /// The highest floor that has decorations for sale: the spare one above it has no row of its own.
    static int LastFloor() {
        int floor = 0;
        while (Floors::Shop(Floors::Id(floor + 1))) ++floor;
        return floor;
    }

    int DecorationPrice() const {
        return GameDataManager::inst()->ShopManager->GetDecoPrice(fmt::format("f{}", Me().GetFloor()));
    }

    /// Takes the next piece out of the order reward box. A chest opens only onto a free cell, so a player keeps one
    /// free for it: a board filled up with chests from the box has nowhere to open them.
    bool TakeReward() {
        const int next = mgQuestReward::QInven_TopIndex();
        if (next < 0) return false;
        const CBook* book = Board().GetBook(ChainOf((*Me().xQInven)[next]->xID.AsString()));
        const bool chest = book && book->xOpenLv.AsInt() > 0;
        return FreeCells() > (chest ? 1 : 0) && TapAny({"RewardBox"});
    }

    /// Taps pieces that pay when tapped, and opens chests.
    bool Collect() {
        for (const mgSlot* slot : Cells()) {
            const CBook* book = Book(*slot);
            if (!book || !slot->IsCounted() || !Settled(*slot)) continue;
            const bool pays = book->xIsPoint.AsBool();
            // One chest unlocks at a time; a locked one waits for its turn.
            const bool chest =
                slot->GetItem()->IsRewardBox() && !slot->IsUnLocking() && !(slot->IsLock() && Board().IsUnLocking());
            if (pays || (chest && FreeCells() > 0)) {
                const bool locked = slot->IsLock();
                TapCell(*slot);
                if (locked) TapAny({"StartUnlock"});
                return true;
            }
        }
        return false;
    }

    /// Merges two alike pieces that the orders can spare, first into a piece that is fixed to its cell, which frees it.
    bool Merge() {
        const std::map<std::string, int> wanted = Wanted();
        std::map<std::string, std::vector<mgSlot*>> alike, fixed;
        for (mgSlot* slot : Cells()) {
            const CBook* book = Book(*slot);
            if (!book || !Settled(*slot) || !slot->IsMerge() || book->xIsPoint.AsBool()) continue;
            if (slot->IsCounted()) alike[slot->GetID()].push_back(slot);
            if (slot->IsFixed() && !slot->IsSeal() && !slot->IsBubble()) fixed[slot->GetID()].push_back(slot);
        }
        for (auto& [id, slots] : alike) {
            const auto asked = wanted.find(id);
            const int spare = static_cast<int>(slots.size()) - (asked == wanted.end() ? 0 : asked->second);
            if (const auto held = fixed.find(id); held != fixed.end() && spare >= 1) {
                DragCell(*slots[0], *held->second[0]);
                return true;
            }
            if (slots.size() < 2 || spare < 2) continue;
            DragCell(*slots[0], *slots[1]);
            return true;
        }
        return false;
    }

    /// Spends a booster as a player does: a joker raises a piece toward what an order asks for, a copy doubles a piece
    /// that an order lacks, a split breaks one into three of the level below when the orders lack those, a time
    /// booster recharges a producer, a dart pops a bubble, a golden key opens a locked chest and a producer joker
    /// raises a producer. With `crowded`, a booster with nothing better to do goes on whatever it suits, for its cell.
    bool UseBooster(bool crowded) {
        const std::map<std::string, int> wanted = Wanted();
        std::map<std::string, int> highest;
        for (const auto& [id, count] : wanted) highest[ChainOf(id)] = std::max(highest[ChainOf(id)], LevelOf(id));
        const auto lacking = [&](const std::string& id) {
            const auto asked = wanted.find(id);
            return asked != wanted.end() && Board().GetCountBoardItem(id) < asked->second;
        };
        const auto below = [&](const mgSlot& slot) {
            const auto top = highest.find(slot.GetName());
            return top != highest.end() && slot.GetLevel() < top->second;
        };
        const std::vector<mgSlot*> cells = Cells();
        mgSlot *from = nullptr, *to = nullptr;
        int best = crowded ? 0 : 1;
        for (mgSlot* booster : cells) {
            if (!Settled(*booster) || !booster->IsCounted() || !booster->GetItem()->IsActiveBoostItem()) continue;
            const std::string kind = booster->GetName();
            for (mgSlot* target : cells) {
                if (target == booster || !Settled(*target) || target->AnswerBooster(booster) != mgSlot::BoostTarget)
                    continue;
                if (m_refusedBoosts.contains(UseOf(*booster, *target))) continue;
                const std::string next = fmt::format("{}_{:02}", target->GetName(), target->GetLevel() + 1);
                const std::string last = fmt::format("{}_{:02}", target->GetName(), target->GetLevel() - 1);
                int worth = 0;
                if (kind == "joker") worth = lacking(next) ? 3 : below(*target) ? 2 : 1;
                if (kind == "copy" && FreeCells() > 0) worth = lacking(target->GetID()) ? 3 : below(*target) ? 1 : 0;
                if (kind == "split" && FreeCells() > kSpareCells + 1) worth = lacking(last) ? 2 : 0;
                if (kind == "time") worth = target->IsMakeCharge() ? 2 : 1;
                if (kind == "dart" || kind == "goldenkey" || kind == "mjoker") worth = 2;
                if (worth > best || (worth == best && worth > 0 && to && target->GetLevel() > to->GetLevel())) {
                    best = worth;
                    from = booster;
                    to = target;
                }
            }
        }
        if (!from) return false;
        const std::string use = UseOf(*from, *to);
        Log::Debug("[bot] use {} on {}", from->GetID(), to->GetID());
        DragCell(*from, *to);
        // A drop that the board turns down leaves the booster where it was: that use is not tried again.
        if (from->GetItem() && from->GetID() + "@" + std::to_string(from->GetNo()) == use.substr(0, use.find('>')))
            m_refusedBoosts.insert(use);
        else
            m_refusedBoosts.clear();
        return true;
    }

    static std::string UseOf(const mgSlot& booster, const mgSlot& target) {
        return fmt::format("{}@{}>{}@{}", booster.GetID(), booster.GetNo(), target.GetID(), target.GetNo());
    }

    /// Taps the producer of what the orders ask for, or else the producer of that producer.
    bool Make() {
        if (Me().xEnergy.AsInt() < 1) return false;
        std::set<std::string> chains;
        for (const auto& [id, count] : Wanted()) {
            if (Board().GetCountBoardItem(id) < count) chains.insert(ChainOf(id));
        }
        for (int depth = 0; depth < 3 && !chains.empty(); ++depth) {
            if (mgSlot* producer = ProducerOf(chains)) {
                Log::Debug("[bot] make {} with {}", Strings::Join(",", chains), producer->GetID());
                TapCell(*producer);
                return true;
            }
            std::set<std::string> producers;
            for (const std::string& chain : chains) {
                if (const CBook* book = Board().GetBook(chain); book && book->IsNormalItem)
                    producers.insert(book->MakeGetList.begin(), book->MakeGetList.end());
            }
            chains = std::move(producers);
        }
        return false;
    }

    /// The best producer on the board that makes one of these chains now.
    mgSlot* ProducerOf(const std::set<std::string>& chains) const {
        mgSlot* best = nullptr;
        for (mgSlot* slot : Cells()) {
            const CBook* book = Book(*slot);
            if (!book || !slot->IsCounted() || !slot->IsActiveMake() || !Settled(*slot)) continue;
            if (slot->GetItem()->IsMakeUnLoking() || slot->GetItem()->IsMakeAllConsume()) continue;
            const bool useful = std::ranges::any_of(book->MakeGetList,
                                                    [&](const std::string& chain) { return chains.contains(chain); });
            if (useful && (!best || slot->GetLevel() > best->GetLevel())) best = slot;
        }
        return best;
    }

    /// Sells the lowest piece of a chain that no order asks for, else one above what the orders ask for of its chain.
    /// With `full`, else the lowest piece that no order asks for as it is; and then also a maker that is used up by
    /// taps (a camera, a ball of wool) at its top level, which cannot merge any further: a dozen of them would
    /// otherwise hold the board, and each piece made in the last free cell would be sold again at once; and, before
    /// the pieces that grow toward an order, a spare producer, the lowest of a chain that has a better one on the
    /// board: the producers' parts that the orders and the level-ups pay wait on the board for a twin to merge with,
    /// and once they and the storage are full there is no other room to make in. The game sells a producer only while
    /// an equal or better one of its chain stays on the board, and a piece whose tap shows no Sell button is not
    /// tapped again until something sells.
    bool Sell(bool full) {
        const std::map<std::string, int> wanted = Wanted();
        std::map<std::string, int> highest;
        for (const auto& [id, count] : wanted) highest[ChainOf(id)] = std::max(highest[ChainOf(id)], LevelOf(id));
        // A spare producer goes before the pieces that grow toward an order: on a board full of them, each of those
        // would be sold as soon as it is made, and an order of a piece of level 6 or 7 would never be met.
        constexpr int kSpareProducer = 2, kTowardAnOrder = 3;
        const auto worth = [&](const mgSlot& slot) {
            if (!Book(slot)->IsNormalItem && !TopMaker(slot)) return kSpareProducer;
            const auto chain = highest.find(slot.GetName());
            if (chain == highest.end()) return 0;
            return slot.GetLevel() > chain->second ? 1 : kTowardAnOrder;
        };
        mgSlot* cheapest = nullptr;
        for (mgSlot* slot : Cells()) {
            const CBook* book = Book(*slot);
            if (!book || !slot->IsCounted() || !Settled(*slot)) continue;
            const bool maker = full && Board().IsMake(slot->GetName());
            if (!(book->IsNormalItem || maker) || (maker && !Sellable(*slot)) || m_unsold.contains(PlaceOf(*slot)))
                continue;
            if (wanted.contains(slot->GetID()) || book->xSellPrice.AsInt() <= 0 ||
                (worth(*slot) == kTowardAnOrder && !full))
                continue;
            if (!cheapest ||
                std::pair(worth(*slot), slot->GetLevel()) < std::pair(worth(*cheapest), cheapest->GetLevel()))
                cheapest = slot;
        }
        if (!cheapest) return false;
        const std::string place = PlaceOf(*cheapest);
        TapCell(*cheapest);
        if (TapAny({"Sell"})) return m_unsold.clear(), true;
        Log::Debug("[bot] {} does not sell", place);
        m_unsold.insert(place);
        return false;
    }

    /// A maker that is used up by taps, at its top level.
    bool TopMaker(const mgSlot& slot) const {
        const CBook* book = Book(slot);
        return book && book->xIsPower.AsBool() && slot.GetLevel() >= book->xMaxLv.AsInt();
    }

    /// Whether the game sells this producer: not the last of its chain at its level, nor a cauldron at work.
    bool Sellable(const mgSlot& slot) const {
        return Board().SingleMake_Is(&slot) ? Board().SingleMake_IsSellable(&slot)
                                            : Board().IsSellableMakeItem(&slot, 0);
    }

    static std::string PlaceOf(const mgSlot& slot) { return fmt::format("{}@{}", slot.GetID(), slot.GetNo()); }

    /// Puts a piece that no order asks for into the storage, once in a while: it may be full.
    bool Store() {
        if (++m_roundsSinceStoring < kRoundsBetweenStoring) return false;
        const Ref<Node> storage = m_driver.FindTappable("InventoryButton");
        if (!storage) return false;
        const std::map<std::string, int> wanted = Wanted();
        for (const mgSlot* slot : Cells()) {
            const CBook* book = Book(*slot);
            if (!book || !slot->IsCounted() || !Settled(*slot) || slot->IsActiveMake()) continue;
            if (wanted.contains(slot->GetID())) continue;
            m_roundsSinceStoring = 0;
            Log::Debug("[bot] store {}", slot->GetID());
            m_driver.Drag(PointOf(*slot), storage->CanvasBounds().Center());
            ++m_pace.drags;
            m_driver.Wait(0.6);
            return true;
        }
        return false;
    }

    /// A full board with a full storage and nothing to sell leaves a player one way: diamonds for another storage
    /// slot. The bot takes it when it has the diamonds, and then stores a piece as usual.
    bool AddStorageSlot() {
        if (++m_roundsSinceAddingSlot < kRoundsBetweenStoring) return false;
        if (Me().xInven->Count() < Me().xInven_max.AsInt() || !TapAny({"InventoryButton"})) return false;
        m_roundsSinceAddingSlot = 0;
        m_driver.Wait(1);
        if (const Ref<Node> add = m_driver.FindTappable("AddSlot")) {
            const auto labels = add->GetComponentsInChildren<Label>();
            const int price = labels.empty() ? 1 << 30 : Strings::ParseInt(labels.back()->Text()).value_or(1 << 30);
            if (price <= Me().xDiamond.AsInt()) {
                Log::Debug("[bot] add a storage slot for {} diamonds", price);
                m_driver.TapAt(*m_driver.TapPoint(*add));
                ++m_pace.taps;
                m_driver.Wait(0.6);
                m_roundsSinceStoring = kRoundsBetweenStoring;
            }
        }
        m_driver.Back();
        m_driver.Wait(0.6);
        return true;
    }

    bool PlayTown() {
        m_driver.Wait(0.5);
        if (BuyDecoration()) return (m_townScrolls = 0), true;
        // Offers and event windows open over the town, and cover its buttons.
        if (!m_driver.FindTappable("Lobby/Play") && ClosePopup()) return true;
        // A tower that opens lower than the floor being decorated is scrolled up, as a player does.
        if (Me().xGold.AsInt() >= DecorationPrice() && m_townScrolls < kMostTownScrolls) {
            ++m_townScrolls;
            Log::Debug("[bot] scroll the tower up");
            const Stage& stage = Stage::Current();
            const Vec2 screen = stage.ScreenSize();
            m_driver.Drag(stage.ScreenToCanvas({screen.x / 2, screen.y * 0.75f}),
                          stage.ScreenToCanvas({screen.x / 2, screen.y * 0.15f}));
            ++m_pace.drags;
            m_driver.Wait(1);
            return true;
        }
        m_townScrolls = 0;
        // An offer that opens over the town covers its Play button.
        return TapAny({"Lobby/Play"}) || ClosePopup();
    }

    bool BuyDecoration() {
        int gold = Me().xGold.AsInt();
        // Only the tower's: the shops and offers that open over the town have Buy buttons too, priced in other things.
        for (const Ref<Node>& buy : m_driver.FindAll("Tower/Buy")) {
            const auto labels = buy->GetComponentsInChildren<Label>();
            // A price of four figures is shown with a thousands separator, "1,030".
            std::string digits;
            if (!labels.empty())
                std::ranges::copy_if(labels.back()->Text(), std::back_inserter(digits),
                                     [](char c) { return c >= '0' && c <= '9'; });
            const int price = labels.empty() ? 0 : Strings::ParseInt(digits).value_or(1 << 30);
            if (price <= gold && m_driver.TapPoint(*buy)) {
                m_driver.TapAt(*m_driver.TapPoint(*buy));
                ++m_pace.taps;
                m_driver.Wait(1.5);
                return true;
            }
        }
        return false;
    }

    // ---- Reporting

    /// The events' currency that the bot holds, as it never plays them: what their ends will settle.
    static std::string EventCurrencyHeld() {
        const Ref<nvUIEventCenter> center = nvUIEventCenter::inst();
        if (!center) return "";
        std::string held;
        for (const nvUIEventRegister& event : nvUIEventRegister::All()) {
            const auto data = center->GetEventData(event.EventName);
            const int count = data ? data->GetInt(EventKey::Item) : 0;
            if (count > 0) held += fmt::format(" {} {}", event.EventName, count);
        }
        return held.empty() ? "" : ", events hold" + held;
    }

    void Record(int level) {
        m_level = level;
        const double days = static_cast<double>((SystemClock::UtcNow() - m_start).Ticks()) / TimeSpan::TicksPerDay;
        // The orders go up a level once all of a level's are served, whatever the player's level, which comes from
        // the gold: what the orders pay and where they stand both set the pace.
        const Ref<uiMerge> board = Main::MergeUI();
        const std::string orders =
            board ? fmt::format(", orders of {}-{}", board->GetQuestLevel(), board->GetQeustStep()) : "";
        fmt::print("level {}: {} taps, {} drags, {:.2f} days ({:.1f} min), out of energy {} times, {} gold{}{}\n",
                   level, m_pace.taps, m_pace.drags, days, days * 1440, m_pace.outOfEnergy, Me().xGold.AsInt(), orders,
                   EventCurrencyHeld());
        std::fflush(stdout);
    }

    [[noreturn]] bool Stuck(const std::string& why) {
        try {
            m_driver.Shot("bot-stuck.png");
        } catch (const DriverError&) {
        }
        std::string orders;
        if (Main::inst()) {
            for (const auto& [id, count] : Wanted()) orders += fmt::format(" {} x{}", id, count);
            for (const mgSlot* slot : Cells()) {
                if (slot->IsVoid()) continue;
                Log::Debug("[bot] cell {} {}: counted {}, sealed {}, fixed {}, in a bubble {}, makes {}, recharging {}",
                           slot->GetNo(), slot->GetID(), slot->IsCounted(), slot->IsSeal(), slot->IsFixed(),
                           slot->IsBubble(), slot->IsActiveMake(),
                           slot->GetItem() && slot->GetItem()->IsMakeUnLoking());
            }
        }
        throw DriverError(fmt::format("the bot is stuck on {} ({}); the orders want{}; {}", Screen(), why,
                                      orders.empty() ? " nothing" : orders, m_driver.State().ToString()));
    }

    static constexpr int kMostTownScrolls = 6;
    /// A drag moves the order bar by two fifths of its window. On the upper levels the sub-orders that the bot cannot
    /// fill stand on the bar before the others, and four drags no longer reach its end.
    static constexpr int kMostOrderScrolls = 16;
    int m_orderScrolls = 0;
    int m_townScrolls = 0;
    /// Half seconds that a level-up window with nothing left to claim is given to close by itself.
    static constexpr int kMostLevelUpWaits = 8;
    int m_levelUpWaits = 0;

    Driver& m_driver;
    Pace m_pace;
    DateTime m_start = SystemClock::UtcNow();
    int m_level = 0;
    int m_storyTaps = 0;
    std::string m_draggedHint;
    int m_hintDrags = 0;
    /// Uses of a booster that the board turned down, until one goes through.
    std::set<std::string> m_refusedBoosts;
    /// Pieces, by their place, whose tap showed no Sell button, until something sells.
    std::set<std::string> m_unsold;
    int m_roundsSinceStoring = kRoundsBetweenStoring;
    int m_roundsSinceAddingSlot = kRoundsBetweenStoring;
};

}  // namespace

// With ROUNDS, it stops after that many, and then a few frames later that the seed chooses: a moment to be killed at.
DRIVER_COMMAND(BotCommand, "bot LEVEL [ROUNDS]") {
    const int level = static_cast<int>(NumberArgument(arguments[0]));
    if (arguments.size() == 1) return Bot(driver).Play(level);
    Bot(driver).Play(level, static_cast<long>(NumberArgument(arguments[1])));
    std::mt19937 chance(driver.Options().seed);
    for (int frames = static_cast<int>(chance() % 60); frames > 0; --frames) driver.Step();
}

// Fails if the player has less of the town than when it last ran in this run, in this process or one before it.
DRIVER_COMMAND(ExpectProgress, "expect-progress") {
    constexpr const char* kKey = "QUAYSIDE_DRIVE_PROGRESS";
    if (!driver.WaitUntil([] { return Main::inst() && Player::inst(); }, 60)) throw DriverError("no player is loaded");
    const int now = Player::inst()->GetTotalExp();
    const char* before = getenv(kKey);
    if (before && now < Strings::ParseInt(before).value_or(0))
        throw DriverError(fmt::format("the town went back from {} to {} decorations", before, now));
    setenv(kKey, std::to_string(now).c_str(), 1);
}
