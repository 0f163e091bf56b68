#include <cmath>
#include <functional>

#include "engine/core/Format.h"
#include "engine/scene/Screens.h"
#include "framework/foundation/random/nvProbability.h"
#include "framework/foundation/random/nvRandom.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/G.h"
#include "framework/ui/effects/nvFlyEffect.h"
#include "game/board/uiMerge/uiMerge.State.h"
#include "game/events/collect/CollectEventTables.h"
#include "game/events/collect/mgQuestCollectEvent.h"
#include "game/events/dance/DanceTables.h"
#include "game/events/dance/mgDanceTimeEvent.h"
#include "game/orders/tiles/mgQuestLvUpEvent.h"
#include "game/player/EventState.h"
#include "game/tables/items/BookTables.h"

namespace {

/// What one collect event keeps in the player's store and reads from the tables. The two events differ only in these.
struct CollectEvent {
    nvEncrypt &id, &state, &num, &prevNum, &sdate, &edate;
    std::vector<nvEncryptBitCheck*> rewards;
    const CCollectEventItemLvList& tokens;
    std::string startScreen, endScreen, joinLog, completeLog, bonusTable;
};

CollectEvent First(Player& player) {
    return {player.CEvt_id,
            player.CEvt_state,
            player.CEvt_num,
            player.CEvt_prevNum,
            player.CEvt_sdate,
            player.CEvt_edate,
            {&player.CEvt_getFree, &player.CEvt_getCash1, &player.CEvt_getCash2, &player.CEvt_getCash3},
            *GameDataManager::inst()->CollectEventItemLvList,
            "CollectEventStart",
            "CollectEventEnd",
            "c_event_join_{0}{1}",
            "c_event_complete_{0}{1}",
            "collect_event_bonus"};
}

CollectEvent Second(Player& player) {
    return {player.CEvt2_id,
            player.CEvt2_state,
            player.CEvt2_num,
            player.CEvt2_prevNum,
            player.CEvt2_sdate,
            player.CEvt2_edate,
            {&player.CEvt2_getFree, &player.CEvt2_getCash1, &player.CEvt2_getCash2, &player.CEvt2_getCash3},
            *GameDataManager::inst()->CollectEvent2ItemLvList,
            "CollectEvent2Start",
            "CollectEvent2End",
            "c_event2_join_{0}{1}",
            "c_event2_complete_{0}{1}",
            "collect_event2_bonus"};
}

/// An event runs on the board only where its start and end screens are part of the game.
bool IsPlayable(const CollectEvent& event) {
    return Screens::Exists(event.startScreen) && Screens::Exists(event.endScreen);
}

void Begin(const CollectEvent& event, const CCollectEvent& row) {
    event.id.SetString(row.xEventID.AsString());
    event.num.SetInt(0);
    event.prevNum.SetInt(0);
    for (nvEncryptBitCheck* taken : event.rewards) taken->Clear(32);
    const int64_t now = nvDateTime::GetUnixTimestampUtc();
    event.sdate.SetLong(now);
    event.edate.SetLong(now + static_cast<int64_t>(row.xDay.AsInt()) * 86400);
    event.state.SetInt(EventState::Ready);
    Player& player = *Player::inst();
    player.InApp_reBuy(row.xInApp.AsString());
}

/// What differs between the two events' runs on the board.
struct CollectEventSteps {
    /// From no run: starts one if one is due; false if none is.
    std::function<bool()> begin;
    /// The running row, or null.
    std::function<const CCollectEvent*()> row;
    std::function<void()> removeTokens, addBonusTokens;
    /// Shows or hides the event's tile in the order row.
    std::function<void()> checkTile;
};

/// One collect event's states, from a new run to its end, as far as they can go now. A run starts Ready, and its start
/// screen moves it to Start; it plays on the visible board until its end date, and its end screen moves it to End.
void Advance(uiMerge& board, const CollectEvent& event, const CollectEventSteps& steps) {
    const auto number = [&] { return steps.row() ? steps.row()->No : 0; };
    for (int pass = 0; pass < 5; ++pass) {
        const int state = event.state.AsInt();
        if (state == EventState::None) {
            if (!steps.begin()) return;
        } else if (state == EventState::Ready) {
            if (board.IsOpenActiveUI()) return;
            steps.removeTokens();
            steps.checkTile();
            return Main::OpenUI(event.startScreen);
        } else if (state == EventState::Start) {
            if (!board.isVisible() || !steps.row()) return;
            board.RefreshCollectEventRows();
            event.state.SetInt(EventState::Play);
            steps.addBonusTokens();
            steps.checkTile();
            return Main::EventLog(Format(event.joinLog, number(), event.id.AsString()));
        } else if (state == EventState::Play) {
            if (nvDateTime::GetUnixTimestampUtc() >= event.edate.AsLong()) Main::OpenUI(event.endScreen);
            return;
        } else if (state == EventState::End) {
            Main::EventLog(Format(event.completeLog, number(), event.id.AsString()));
            event.state.SetInt(EventState::None);
            steps.removeTokens();
            steps.checkTile();
        } else {
            return;
        }
    }
}

/// A point at a random distance around the origin, in world units.
Vec2 Scatter() {
    return G::GetRotatePoint(nvRandom::Rand(0.3f, 0.8f), nvRandom::Rand(0.3f, 0.8f), nvRandom::Rand(0.f, 360.f));
}

}  // namespace

// ---- Collect events

void uiMerge::RefreshCollectEventRows() {
    Player& player = *Player::inst();
    m_cCollectEvent = player.CEvt_GetEvent(player.CEvt_id.AsString());
    m_cCollectEvent2 = GameDataManager::inst()->CollectEvent2List->GetEvent(player.CEvt2_id.AsString());
}

void uiMerge::CheckCollectEventStart() {
    Player& player = *Player::inst();
    const CollectEvent event = First(player);
    if (!IsPlayable(event)) return;
    Advance(*this, event,
            {.begin =
                 [&] {
                     CCollectEvent* row = GameDataManager::inst()->CollectEventList->CheckNewEvent(player.GetLevel());
                     if (!row) return false;
                     Player::DB2->SetInt("CEvt_" + row->xEventID.AsString() + "_play", 147);
                     Begin(event, *row);
                     player.CEvt_ntbl.SetInt(3);
                     RefreshCollectEventRows();
                     return true;
                 },
             .row = [this]() -> const CCollectEvent* { return m_cCollectEvent; },
             .removeTokens = [this] { AllRemoveCEvtItems(); },
             .addBonusTokens = [this] { CreateBonusCEvtItems(); },
             .checkTile =
                 [this] {
                     if (QuestCollectEvent) QuestCollectEvent->CheckEvent();
                 }});
}

void uiMerge::CheckCollectEvent2Start() {
    Player& player = *Player::inst();
    const CollectEvent event = Second(player);
    if (!IsPlayable(event)) return;
    Advance(*this, event,
            {.begin =
                 [&] {
                     if (nvDateTime::GetUnixTimestampUtc() < event.edate.AsLong()) return false;
                     CCollectEvent2* row = GameDataManager::inst()->CollectEvent2List->CheckNewEvent(player.GetLevel());
                     if (!row) return false;
                     Begin(event, *row);
                     player.CShop_Reset(row->xInApp.AsString());
                     RefreshCollectEventRows();
                     return true;
                 },
             .row = [this]() -> const CCollectEvent* { return m_cCollectEvent2; },
             .removeTokens = [this] { AllRemoveCEvt2Items(); },
             .addBonusTokens = [this] { CreateBonusCEvt2Items(); },
             .checkTile =
                 [this] {
                     if (QuestCollectEvent2) QuestCollectEvent2->CheckEvent();
                 }});
}

void uiMerge::CheckCollectEventTiles() {
    if (QuestCollectEvent) QuestCollectEvent->CheckEvent();
    if (QuestCollectEvent2) QuestCollectEvent2->CheckEvent();
}

void uiMerge::RefreshCollectEventTimers() {
    if (QuestCollectEvent) QuestCollectEvent->RefreshTimer();
    if (QuestCollectEvent2) QuestCollectEvent2->RefreshTimer();
}

bool uiMerge::IsCEvt() const {
    return !IsEventBoard() && m_cCollectEvent && Player::inst()->CEvt_state.AsInt() == EventState::Play;
}

bool uiMerge::IsCEvt2() const {
    return !IsEventBoard() && m_cCollectEvent2 && Player::inst()->CEvt2_state.AsInt() == EventState::Play;
}

bool uiMerge::IsCEvt2FeverTime() const {
    return IsCEvt2() && m_cCollectEvent2->IsEnergy;
}

namespace {

bool RollToken(const uiMerge& board, const mgSlot* slot, const CCollectEvent* row, const nvEncrypt& prevNum,
               const CCollectEventItemLvList& tokens) {
    if (!slot || slot->IsVoid() || !row) return false;
    const int level = slot->GetLevel();
    if (level < row->xWhereLv.AsInt() || prevNum.AsInt() >= row->m_nMaxCollectNum) return false;
    const CBook* book = board.GetBook(slot->GetName());
    if (!book) return false;
    const float chance = tokens.GetItemWRate(book->xTier.AsString(), level) / 100 * row->xWhereRate.AsFloat();
    return G::CheckProbability(chance);
}

}  // namespace

bool uiMerge::IsCEvtItem(const mgSlot* slot) const {
    return RollToken(*this, slot, m_cCollectEvent, Player::inst()->CEvt_prevNum,
                     *GameDataManager::inst()->CollectEventItemLvList);
}

bool uiMerge::IsCEvt2Item(const mgSlot* slot) const {
    if (m_cCollectEvent2 && m_cCollectEvent2->IsEnergy) return false;
    return RollToken(*this, slot, m_cCollectEvent2, Player::inst()->CEvt2_prevNum,
                     *GameDataManager::inst()->CollectEvent2ItemLvList);
}

void uiMerge::CreateBonusCEvtItems() {
    for (mgSlot* slot : m_listSlot) {
        if (!slot->IsVoid() && !slot->IsSeal() && !slot->IsFixed()) slot->CreateCEvtItem();
    }
}

void uiMerge::CreateBonusCEvt2Items() {
    for (mgSlot* slot : m_listSlot) {
        if (!slot->IsVoid() && !slot->IsSeal() && !slot->IsFixed()) slot->CreateCEvt2Item();
    }
}

void uiMerge::AllRemoveCEvtItems() {
    for (mgSlot* slot : m_listSlot) slot->RemoveCEvt();
}

void uiMerge::AllRemoveCEvt2Items() {
    for (mgSlot* slot : m_listSlot) slot->RemoveCEvt2();
}

int uiMerge::CollectTokens(const std::string& chain, int level, float multiplier, bool second, Vec2 position) {
    const CBook* book = GetBook(chain);
    if (!book) return 0;
    const GameDataManager& tables = *GameDataManager::inst();
    const auto& tokens = second ? *tables.CollectEvent2ItemLvList : *tables.CollectEventItemLvList;
    const int base = tokens.GetItemLv(book->xTier.AsString(), level);
    if (base < 1) return 0;
    if (const auto bonus = Main::GetRand(second ? "collect_event2_bonus" : "collect_event_bonus", 0)) {
        const int factor = std::atoi(bonus->sItem.c_str());
        if (factor >= 1 && factor <= 5 && bonus->sItem == std::to_string(factor)) {
            multiplier *= static_cast<float>(factor);
            if (factor >= 2) EffectText("#cevt_lucky", position);
        }
    }
    return static_cast<int>(multiplier * static_cast<float>(base));
}

void uiMerge::AddCollect(Vec2 position, const std::string& chain, int level, float multiplier) {
    const int count = CollectTokens(chain, level, multiplier, false, position);
    // The tokens count the moment they are earned, so a game ended while they fly loses none; the flights only show
    // them arriving.
    if (count < 1) return;
    if (QuestCollectEvent && QuestCollectEvent->ActiveSelf()) {
        QuestCollectEvent->EarnCollectItems(count);
    } else {
        Player& player = *Player::inst();
        player.CEvt_num.SetInt(player.CEvt_num.AsInt() + count);
        player.Save();
        player.OnChangeCEvtNum.Raise();
    }
    Add_Effect(position, count, nullptr, {}, Collect2FlyEffect, [this] {
        if (QuestCollectEvent && QuestCollectEvent->ActiveSelf()) QuestCollectEvent->AddCollectItemNum();
    });
}

void uiMerge::AddCollect2(Vec2 position, const std::string& chain, int level, float multiplier) {
    AddCollect2_Effect(position, CollectTokens(chain, level, multiplier, true, position), Collect2FlyEffect);
}

void uiMerge::AddCollect2_Effect(Vec2 position, int count, const FlySettings& settings) {
    if (count < 1) return;
    if (QuestCollectEvent2 && QuestCollectEvent2->ActiveSelf()) {
        QuestCollectEvent2->EarnCollectItems(count);
    } else {
        Player& player = *Player::inst();
        player.CEvt2_num.SetInt(player.CEvt2_num.AsInt() + count);
        player.Save();
        player.OnChangeCEvt2Num.Raise();
    }
    Add_Effect(position, count, nullptr, {}, settings, [this] {
        if (QuestCollectEvent2 && QuestCollectEvent2->ActiveSelf()) QuestCollectEvent2->AddCollectItemNum();
    });
}

void uiMerge::CheckFerverTime(Vec2 position, int count) {
    if (IsCEvt2FeverTime()) AddCollect2_Effect(position, count, FeverTimeFlyEffect);
}

void uiMerge::Add_Effect(Vec2 position, int count, Node* target, const std::string& id, const FlySettings& settings,
                         Action onArrival) {
    for (int i = 0; i < count; ++i) {
        const Ref<Node> copy = m_prefabFlyEffectItem.NewPrefab(position.x, position.y);
        const Ref<nvFlyEffect> icon = copy ? copy->GetComponent<nvFlyEffect>() : nullptr;
        if (!icon) return;
        copy->SetScale(0.45f);
        icon->SetSprite(id.empty() ? nullptr : GetSprite(id));
        // Without a tile to fly to, the icon rises off the top of the board.
        Node* to = target ? target : View->TopQuestGroup.Get();
        Tween::Move(copy, position + Scatter(), nvRandom::Rand(0.2f, 0.35f))
            .SetEase(Ease::OutCubic)
            .SetDelay(static_cast<float>(i) * 0.0025f)
            .OnComplete(copy, [icon, to, settings, onArrival] {
                if (icon) icon->SetFly(to, onArrival, settings);
            });
    }
}

// ---- The level-up event of event boards, and dance time

void uiMerge::CheckLevelUpEventStart() {
    Player& player = *Player::inst();
    if (player.LvUpEvt_state.AsInt() != EventState::Start || !isVisible()) return;
    player.LvUpEvt_state.SetInt(EventState::Play);
    if (QuestLvUpEvent) QuestLvUpEvent->CheckEvent();
}

bool uiMerge::IsLevelUpEvent() const {
    return IsEventBoard() && isVisible() && Player::inst()->LvUpEvt_state.AsInt() == EventState::Play;
}

bool uiMerge::IsDanceTime() const {
    return DanceTimeEvent && DanceTimeEvent->IsActiveEvent();
}

void uiMerge::AddDanceTime(mgSlot* slot) {
    if (!slot || slot->IsVoid() || !IsDanceTime() || DanceTimeEvent->IsMaxLevel()) return;
    const int points = GameDataManager::inst()->DanceTimeLvManager->GetDanceNum(slot->GetLevel());
    const Ref<mgDanceTimeEvent> tile = DanceTimeEvent;
    Add_Effect(slot->Position(), points, tile->GetNode(), "item_dance", DanceTimeFlyEffect, Owned(this, [tile] {
                   if (tile) tile->AddDanceTimeEventItem();
               }));
}
