#include <algorithm>
#include <ctime>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/containers/nvEncryptItemList.h"
#include "framework/foundation/time/nvDateTime.h"
#include "game/events/cardalbum/rules/CCardAlbumStatsTracker.h"
#include "game/events/cardalbum/rules/CardAlbumDraw.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"
#include "game/events/cardalbum/screens/uie_CardAlbum_Info.h"
#include "game/events/common/nvUIEvent.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/nvUIEventHooks.h"
#include "game/events/common/tables/nvUIEventItemManager.h"
#include "game/player/Player/Player.h"
#include "game/rewards/RewardQueueManager.h"
#include "game/rewards/Reward_SQ.h"
#include "game/rewards/ceremony/UI_Panel_RecieveReward/UI_Panel_RecieveReward.h"

using namespace Strings;

// ---- History

int uie_CardAlbum_Main::HistoryCycle() const {
    return GetIntDB(DB_HISTORY_CYCLE);
}

std::string uie_CardAlbum_Main::History_Format(const CardAlbumHistory& row) {
    return fmt::format("{},{},{},{},{},{},{}", row.cycle, row.theme, row.ownedCardCount, row.totalCardCount,
                       row.endTime, row.completeCount, row.bonusClaimed);
}

std::optional<CardAlbumHistory> uie_CardAlbum_Main::History_Parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const std::vector<std::string> fields = Split(text, ',');
    if (fields.size() < 5) return std::nullopt;
    const std::optional<int> cycle = ParseInt(Trim(fields[0])), owned = ParseInt(Trim(fields[2])),
                             total = ParseInt(Trim(fields[3]));
    const std::optional<int64_t> end = ParseLong(Trim(fields[4]));
    if (!cycle || !owned || !total || !end) return std::nullopt;
    // Taken as unsigned, a negative time lies above the limit as well.
    if (static_cast<uint64_t>(*end) > static_cast<uint64_t>(HISTORY_TIME_MAX)) return std::nullopt;
    CardAlbumHistory row;
    row.cycle = *cycle;
    row.theme = fields[1];
    row.ownedCardCount = *owned;
    row.totalCardCount = *total;
    row.endTime = *end;
    if (fields.size() >= 6)
        if (const std::optional<int> complete = ParseInt(Trim(fields[5]))) row.completeCount = std::max(*complete, 0);
    if (fields.size() >= 7) row.bonusClaimed = fields[6];
    return row;
}

void uie_CardAlbum_Main::History_Sort(std::vector<CardAlbumHistory>& list) {
    std::stable_sort(list.begin(), list.end(), [](const CardAlbumHistory& a, const CardAlbumHistory& b) {
        return a.endTime != b.endTime ? a.endTime < b.endTime : a.cycle < b.cycle;
    });
}

bool uie_CardAlbum_Main::History_IsSamePeriod(const CardAlbumHistory& row, const std::string& theme, int64_t endTime) {
    return row.theme == theme && row.endTime > 0 && endTime > 0 && row.endTime == endTime;
}

bool uie_CardAlbum_Main::History_IsCurrentRow(const CardAlbumHistory& row, const std::string& theme, int64_t endTime,
                                              int cycle) {
    return row.theme == theme && (row.cycle == cycle || History_IsSamePeriod(row, theme, endTime));
}

std::string uie_CardAlbum_Main::History_UnionClaimed(const std::string& a, const std::string& b) {
    std::set<int> numbers;
    for (const std::string& part : Split(a + "." + b, '.', Empties::Drop))
        if (const std::optional<int> n = ParseInt(part); n && *n > 0) numbers.insert(*n);
    return Join(".", std::vector<int>(numbers.begin(), numbers.end()));
}

CardAlbumHistory* uie_CardAlbum_Main::History_GetCurrentRow(std::vector<CardAlbumHistory>& list,
                                                            const std::string& theme, int64_t endTime, int cycle) {
    for (CardAlbumHistory& row : list)
        if (History_IsCurrentRow(row, theme, endTime, cycle)) return &row;
    list.push_back(CardAlbumHistory{});
    return &list.back();
}

void uie_CardAlbum_Main::History_MergeInto(CardAlbumHistory& target, const CardAlbumHistory& source) {
    target.cycle = std::max(target.cycle, source.cycle);
    target.endTime = std::max(target.endTime, source.endTime);
    target.completeCount = std::max(target.completeCount, source.completeCount);
    target.bonusClaimed = History_UnionClaimed(target.bonusClaimed, source.bonusClaimed);
    // A complete row keeps its counts; otherwise the fuller row's counts win.
    if (target.IsComplete()) return;
    if (source.IsComplete() || source.ownedCardCount > target.ownedCardCount) {
        target.ownedCardCount = source.ownedCardCount;
        target.totalCardCount = source.totalCardCount;
    }
}

void uie_CardAlbum_Main::History_ApplyCurrent(std::vector<CardAlbumHistory>& list, const CardAlbumHistory& current) {
    CardAlbumHistory& row = *History_GetCurrentRow(list, current.theme, current.endTime, current.cycle);
    row.theme = current.theme;
    row.cycle = current.cycle;
    if (current.endTime > 0) row.endTime = current.endTime;
    // The counts of a completed row stay; what it was paid and how often it was completed are never rewritten.
    if (!row.IsComplete()) {
        row.ownedCardCount = current.ownedCardCount;
        row.totalCardCount = current.totalCardCount;
    }
}

void uie_CardAlbum_Main::History_Save(const std::vector<CardAlbumHistory>& list) {
    std::vector<std::string> texts;
    for (const CardAlbumHistory& row : list) texts.push_back(History_Format(row));
    SetStringDB(DB_HISTORY, Join(HISTORY_SEP, texts));
}

std::vector<CardAlbumHistory> uie_CardAlbum_Main::GetHistoryList() const {
    std::vector<CardAlbumHistory> rows;
    for (const std::string& text : Split(GetStringDB(DB_HISTORY), HISTORY_SEP))
        if (std::optional<CardAlbumHistory> row = History_Parse(text)) rows.push_back(std::move(*row));
    // Rows of one event run (its theme and end time) are one row.
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = rows.size() - 1; j > i; --j)
            if (History_IsSamePeriod(rows[j], rows[i].theme, rows[i].endTime)) {
                History_MergeInto(rows[i], rows[j]);
                rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(j));
            }
    History_Sort(rows);
    return rows;
}

std::vector<CardAlbumHistory> uie_CardAlbum_Main::GetHistoryListForView() const {
    std::vector<CardAlbumHistory> rows = GetHistoryList();
    if (const std::optional<CardAlbumHistory> current = History_Parse(GetStringDB(DB_HISTORY_CUR))) {
        History_ApplyCurrent(rows, *current);
        History_Sort(rows);
    }
    const std::string theme = GetTheme();
    if (theme.empty() || m_listCardIDs.empty()) return rows;
    const int64_t endTime = GetTimer();
    const int cycle = HistoryCycle();
    for (const CardAlbumHistory& row : rows)
        if (History_IsCurrentRow(row, theme, endTime, cycle)) return rows;
    rows.push_back(CardAlbumHistory{
        .cycle = cycle,
        .theme = theme,
        .ownedCardCount = m_getCards ? m_getCards->Count() : 0,
        .totalCardCount = static_cast<int>(m_listCardIDs.size()),
        .endTime = endTime >= 1 && endTime <= HISTORY_TIME_MAX ? endTime : 0,
    });
    History_Sort(rows);
    return rows;
}

void uie_CardAlbum_Main::RecordHistoryNewCard() {
    if (!xEventData || !m_getCards) return;
    int64_t endTime = GetTimer();
    if (endTime < 1) {
        const std::optional<CardAlbumHistory> running = History_Parse(GetStringDB(DB_HISTORY_CUR));
        endTime = running ? running->endTime : 0;
    }
    SetStringDB(DB_HISTORY_CUR, History_Format(CardAlbumHistory{
                                    .cycle = HistoryCycle(),
                                    .theme = GetTheme(),
                                    .ownedCardCount = m_getCards->Count(),
                                    .totalCardCount = static_cast<int>(m_listCardIDs.size()),
                                    .endTime = endTime,
                                }));
}

void uie_CardAlbum_Main::RecordHistoryComplete() {
    RecordHistoryNewCard();
    History_Flush();
    const int64_t endTime = GetTimer();
    std::vector<CardAlbumHistory> rows = GetHistoryList();
    CardAlbumHistory& row = *History_GetCurrentRow(rows, GetTheme(), endTime, HistoryCycle());
    row.theme = GetTheme();
    row.cycle = HistoryCycle();
    if (endTime > 0) row.endTime = endTime;
    row.completeCount = std::max(row.completeCount, GetIntDB(EventKey::RunPlays) + 1);
    History_Save(rows);
}

void uie_CardAlbum_Main::History_Flush() {
    const std::optional<CardAlbumHistory> current = History_Parse(GetStringDB(DB_HISTORY_CUR));
    if (!current) return;
    std::vector<CardAlbumHistory> rows = GetHistoryList();
    History_ApplyCurrent(rows, *current);
    History_Save(rows);
    SetStringDB(DB_HISTORY_CUR, "");
}

// ---- Completion: every payment is a saved mark, the batch handed over, and the mark confirmed after its ceremony

std::vector<std::string> uie_CardAlbum_Main::PendingMiniAlbumRewards() const {
    std::vector<std::string> albums;
    for (const std::string& album : Split(GetStringDB(DB_MINIALBUM_PENDING), ',', Empties::Drop))
        if (std::find(albums.begin(), albums.end(), Trim(album)) == albums.end()) albums.push_back(Trim(album));
    return albums;
}

void uie_CardAlbum_Main::MarkMiniAlbumAsRewarded(const std::string& miniAlbum) {
    if (miniAlbum.empty() || miniAlbum.find(',') != std::string::npos) return;
    std::vector<std::string> pending = PendingMiniAlbumRewards();
    const bool wasPending = std::erase(pending, miniAlbum) > 0;
    if (wasPending) SetStringDB(DB_MINIALBUM_PENDING, Join(",", pending));
    if (IsAlbumRewarded(miniAlbum)) {
        if (wasPending) SaveDB();
        return;
    }
    const std::string text = GetStringDB(DB_MINIALBUM_REWARDED);
    SetStringDB(DB_MINIALBUM_REWARDED, text.empty() ? miniAlbum : text + "," + miniAlbum);
    SyncProgressWithRewarded();
    if (m_stats) m_stats->OnMiniAlbumDone(miniAlbum);
    SaveDB();
    SendAlbumSnapshot("mini");
}

std::vector<std::string> uie_CardAlbum_Main::GetNewlyCompletedMiniAlbums() {
    std::vector<std::string> albums;
    const std::vector<std::string> pending = PendingMiniAlbumRewards();
    for (const std::string& album : GetAllMiniAlbumIDs())
        if (IsAlbumComplete(album) && !IsAlbumRewarded(album) &&
            std::find(pending.begin(), pending.end(), album) == pending.end())
            albums.push_back(album);
    return albums;
}

int uie_CardAlbum_Main::GetCompletedMiniAlbumCount() {
    int count = 0;
    for (const std::string& album : GetAllMiniAlbumIDs()) count += IsAlbumComplete(album) ? 1 : 0;
    return count;
}

bool uie_CardAlbum_Main::IsFinalRewarded() const {
    return GetIntDB(FinalRewardedKey()) > 0;
}

int uie_CardAlbum_Main::GetFinalRewardMultiplier() const {
    return std::clamp(GetIntDB(EventKey::RunPlays) + 1, 1, std::max(m_nFinalRewardBonusMax, 1));
}

bool uie_CardAlbum_Main::HasPendingAlbumCompletion() {
    if (!xEventData || !m_getCards) return false;
    if (!PendingMiniAlbumRewards().empty() || GetIntDB(FinalRewardPendingKey()) > 0) return true;
    if (!GetNewlyCompletedMiniAlbums().empty()) return true;
    return AreAllAlbumsComplete() && !IsFinalRewarded();
}

bool uie_CardAlbum_Main::IsCycleClosing() {
    // A finished cycle is closing too, until the album's screen closes and hands the event on.
    return m_bCycleCompleteRunning ||
           (xEventData && (IsFinish() || (m_getCards && AreAllAlbumsComplete() && !IsFinalRewarded())));
}

namespace {
void HandOver(uie_CardAlbum_Main& main, const CardAlbumItems& items, const std::string& source,
              std::function<void()> done) {
    if (main.PayRewards) {
        main.PayRewards(items, source, std::move(done));
        return;
    }
    const Ref<RewardQueueManager> queue = RewardQueueManager::instance;
    RewardList rewards = Reward_SQ::FromItemList(items);
    uie_CardAlbum_Main::SetRewardSource(&rewards, source);
    if (!queue || rewards.empty()) {
        if (!queue && !rewards.empty()) Log::Warning("[CardAlbum] no reward queue to pay {}", source);
        done();
        return;
    }
    queue->Enqueue(std::move(rewards), RewardQueueType::Normal, RecieveRewardAniType::showThenFly, {}, std::move(done),
                   uie_CardAlbum_Main::CeremonyRewardOptions());
}
}  // namespace

bool uie_CardAlbum_Main::OnRewardQueueIdle(std::function<void()> resume) {
    if (!xEventData || !m_getCards || m_sMiniCompleteRunning || m_bCycleCompleteRunning) return false;
    Snapshot_Flush(PROG_SNAPSHOT_INTERVAL_SEC, true);
    const Ref<uie_CardAlbum_Main> self = this;
    const auto next = [self, resume] {
        if (self && self->OnRewardQueueIdle(resume)) return;
        if (resume) resume();
    };
    ConfirmHandedOver();
    if (CompletionStart(next)) return true;
    RecycleShop_FlushPendingAutoOpen();
    return false;
}

void uie_CardAlbum_Main::CycleComplete_TryResume() {
    if (!xEventData || !m_getCards || m_sMiniCompleteRunning || m_bCycleCompleteRunning) return;
    const Ref<RewardQueueManager> queue = RewardQueueManager::instance;
    if (queue && queue->IsProcessing()) return;
    ConfirmHandedOver();
    CompletionStart({});
}

void uie_CardAlbum_Main::ConfirmHandedOver() {
    // A batch handed over before a restart was granted as it entered the reward queue: its mark is confirmed, and
    // nothing is paid again. The final reward's confirmation finishes the cycle as its ceremony's end would have.
    for (const std::string& album : PendingMiniAlbumRewards()) MarkMiniAlbumAsRewarded(album);
    if (GetIntDB(FinalRewardPendingKey()) > 0) CycleComplete_Finish();
}

void uie_CardAlbum_Main::CycleComplete_Finish() {
    // The paid mark and the event's finished flag reach the disk in one save, so that no kill leaves a cycle paid
    // and not finished: the run moves on to its next cycle when the album next closes.
    SetIntDB(FinalRewardedKey(), 1);
    SetIntDB(FinalRewardPendingKey(), 0);
    SetFinish();
    SaveDB();
    m_bCycleCompleteRunning = false;
    // The album shows the cycle cleared: the screen showing marks its prize as received, and one that is not showing
    // is opened, so that closing it hands the finished cycle on.
    if (!OnCycleCompleted || !OnCycleCompleted()) SendUIAction(nvUIEventAction::Open);
}

bool uie_CardAlbum_Main::RecycleShop_IsBusy() {
    const Ref<RewardQueueManager> queue = RewardQueueManager::instance;
    if (queue && (queue->IsProcessing() || queue->HasPendingChain())) return true;
    if (UI_Panel_RecieveReward::instance && UI_Panel_RecieveReward::instance->ActiveInHierarchy()) return true;
    if (IsOpeningPack && IsOpeningPack()) return true;
    return m_sMiniCompleteRunning || m_bCycleCompleteRunning || HasPendingAlbumCompletion();
}

void uie_CardAlbum_Main::RecycleShop_RequestAutoOpen() {
    if (RecycleShop_IsBusy()) {
        m_bRecycleShopAutoOpenPending = true;
        return;
    }
    if (OpenRecycleShop) OpenRecycleShop();
}

void uie_CardAlbum_Main::RecycleShop_FlushPendingAutoOpen() {
    if (!m_bRecycleShopAutoOpenPending || RecycleShop_IsBusy()) return;
    m_bRecycleShopAutoOpenPending = false;
    if (OpenRecycleShop) OpenRecycleShop();
}

bool uie_CardAlbum_Main::CompletionStart(std::function<void()> next) {
    const Ref<uie_CardAlbum_Main> self = this;
    const std::vector<std::string> albums = GetNewlyCompletedMiniAlbums();
    if (!albums.empty()) {
        MiniAlbumComplete_Start(albums.front(), next);
        return true;
    }

    if (AreAllAlbumsComplete() && !IsFinalRewarded()) {
        m_bCycleCompleteRunning = true;
        m_sCycleCompleteTheme = GetTheme();
        CycleDraw_Ensure();
        RecordHistoryComplete();
        if (m_stats) {
            m_stats->SetCycleCompleted(true);
            m_stats->OnCycleCompleted();
        }
        SaveDB();
        CycleComplete_LogPoint();
        const int cycle = HistoryCycle();
        // A completion that outlived a new cycle's start pays nothing into it, nor marks anything of it paid.
        const auto stale = [self, cycle] {
            return !self->m_bCycleCompleteRunning || self->GetTheme() != self->m_sCycleCompleteTheme ||
                   self->HistoryCycle() != cycle;
        };
        const auto pay = [self, next, stale] {
            if (!self) return;
            if (stale()) {
                self->m_bCycleCompleteRunning = false;
                if (next) next();
                return;
            }
            CardAlbumItems rewards;
            if (const CardAlbumItems* final = self->EventItems() ? self->EventItems()->GetFinalRewardItems() : nullptr)
                rewards = self->MultiplyFinalRewards(*final);
            for (const nvItemPtr& item : self->CycleDraw_GetMerged()) rewards.push_back(item);
            self->SetIntDB(self->FinalRewardPendingKey(), 1);
            HandOver(*self, rewards, "finalreward", [self, next, stale] {
                if (!self) return;
                if (stale())
                    self->m_bCycleCompleteRunning = false;
                else
                    self->CycleComplete_Finish();
                if (next) next();
            });
            self->SaveDB();
        };
        if (PlayAlbumCeremony)
            PlayAlbumCeremony(m_sCycleCompleteTheme, pay);
        else
            pay();
        return true;
    }
    return false;
}

void uie_CardAlbum_Main::MiniAlbumComplete_Start(const std::string& album, std::function<void()> next) {
    const Ref<uie_CardAlbum_Main> self = this;
    m_sMiniCompleteRunning = album;
    // A completion that outlived a new cycle's start pays nothing into it, nor marks its mini album of that name paid.
    const auto stale = [self, theme = GetTheme(), cycle = HistoryCycle()] {
        return self->GetTheme() != theme || self->HistoryCycle() != cycle;
    };
    const auto pay = [self, album, next, stale] {
        if (!self) return;
        if (stale()) {
            self->m_sMiniCompleteRunning.reset();
            if (next) next();
            return;
        }
        const CCardAlbumEventItem* item =
            self->EventItems() ? self->EventItems()->GetItem(self->ThemePrefix() + album) : nullptr;
        const CardAlbumItems rewards = item ? item->xRewardItem : CardAlbumItems{};
        std::vector<std::string> pending = self->PendingMiniAlbumRewards();
        pending.push_back(album);
        // The mark and the batch change memory in this frame and reach the disk in one save.
        self->SetStringDB(DB_MINIALBUM_PENDING, Join(",", pending));
        HandOver(*self, rewards, "minireward", [self, album, next, stale] {
            if (!self) return;
            if (!stale()) self->MarkMiniAlbumAsRewarded(album);
            self->m_sMiniCompleteRunning.reset();
            if (next) next();
        });
        self->SaveDB();
    };
    if (PlayMiniAlbumCeremony)
        PlayMiniAlbumCeremony(album, pay);
    else
        pay();
}

bool uie_CardAlbum_Main::StartMiniAlbumComplete(const std::string& miniAlbum) {
    if (!xEventData || !m_getCards || m_sMiniCompleteRunning || m_bCycleCompleteRunning) return false;
    const std::vector<std::string> albums = GetNewlyCompletedMiniAlbums();
    if (std::find(albums.begin(), albums.end(), miniAlbum) == albums.end()) return false;
    MiniAlbumComplete_Start(miniAlbum, {});
    return true;
}

// ---- The end of the event: unopened packs become their end rewards, once

namespace {
nvEncryptItemList* SettledBox() {
    if (uie_CardAlbum_Main::RewardBox) return uie_CardAlbum_Main::RewardBox();
    const Ref<Player> player = Player::inst();
    return player ? player->xQInven.get() : nullptr;
}
}  // namespace

std::vector<uie_CardAlbum_Main::FinishSettleSource> uie_CardAlbum_Main::FinishSettle_CollectSources() {
    std::vector<FinishSettleSource> sources;
    nvEncryptItemList* box = SettledBox();
    if (!box) return sources;
    for (const nvEncryptItemPtr& entry : *box) {
        // A pack in its opened form is being opened: its opening grants it, so the settlement leaves it.
        const std::string id = entry->xID.AsString();
        if (!id.starts_with(nvUIEventCenterCommon::CARDPACK_PREFIX)) continue;
        const auto same = std::find_if(sources.begin(), sources.end(), [&](const auto& s) { return s.ItemId == id; });
        // A joker's count cell holds the minute it came, so every entry is one pack.
        if (same == sources.end())
            sources.push_back({id, 1});
        else
            ++same->Amount;
    }
    return sources;
}

std::vector<uie_CardAlbum_Main::FinishSettleSource> uie_CardAlbum_Main::FinishSettle_Consume(
    const std::vector<FinishSettleSource>& sources) {
    std::vector<FinishSettleSource> consumed;
    nvEncryptItemList* box = SettledBox();
    if (!box) return consumed;
    for (const FinishSettleSource& source : sources) {
        // The oldest first: the entry of that id with the smallest stored number (a joker's minute), so that packs
        // that came while the finish window showed stay in the box.
        int taken = 0;
        for (; taken < source.Amount; ++taken) {
            const int at = nvUIEventCenterCommon::PickQuestInvenIndex(*box, source.ItemId);
            if (at < 0) break;
            box->Remove(at);
        }
        if (taken > 0) consumed.push_back({source.ItemId, taken});
    }
    return consumed;
}

std::vector<nvItemPtr> uie_CardAlbum_Main::FinishSettle_Sum(
    const std::vector<FinishSettleSource>& sources,
    const std::function<const CardAlbumItems&(const std::string&)>& endReward) {
    std::vector<nvItemPtr> sum;
    for (const FinishSettleSource& source : sources)
        for (const nvItemPtr& item : endReward(source.ItemId)) {
            if (!item) continue;
            const std::string id = item->xID.AsString();
            const int count = std::max(item->xNum.AsInt(), 1) * source.Amount;
            const auto same =
                std::find_if(sum.begin(), sum.end(), [&](const nvItemPtr& s) { return s->ToString() == id; });
            if (same == sum.end())
                sum.push_back(nvItem::Make(id, count));
            else
                (*same)->xNum.SetInt((*same)->xNum.AsInt() + count);
        }
    return sum;
}

uie_CardAlbum_Main::FinishSettleResult uie_CardAlbum_Main::FinishSettle_Build() const {
    FinishSettleResult result;
    if (!CardPackManager) return result;
    result.Sources = FinishSettle_CollectSources();
    result.Rewards = FinishSettle_Sum(result.Sources, [this](const std::string& id) -> const CardAlbumItems& {
        return CardPackManager->GetEndReward(id);
    });
    return result;
}

bool uie_CardAlbum_Main::FinishSettle_Claim(const FinishSettleResult& result) {
    if (result.Sources.empty()) return false;
    const std::vector<FinishSettleSource> consumed = FinishSettle_Consume(result.Sources);
    if (consumed.empty()) return false;
    const std::vector<nvItemPtr> rewards = FinishSettle_Sum(
        consumed, [this](const std::string& id) -> const CardAlbumItems& { return CardPackManager->GetEndReward(id); });
    // The packs leave the box and their rewards enter the queue in one frame; the save below holds both.
    HandOver(*this, rewards, "cardpack_end", [] {});
    SaveDB();
    return true;
}

void uie_CardAlbum_Main::FinishSettle_WindowClosed(const FinishSettleResult& result) {
    // The mark and what the window pays reach the disk in one save.
    SetIntDB(DB_FINISH_SETTLE_LEFT, 0);
    if (!FinishSettle_Claim(result)) SaveDB();
}

void uie_CardAlbum_Main::FinishSettle_AtEnd() {
    if (!xEventData || !CardPackManager || GetIntDB(DB_FINISH_SETTLE_LEFT) < 1) return;
    // Packs leave the box only for a queue that pays them.
    if (!PayRewards && !RewardQueueManager::instance) return;
    SetIntDB(DB_FINISH_SETTLE_LEFT, 0);
    if (!FinishSettle_Claim(FinishSettle_Build())) SaveDB();
}

bool uie_CardAlbum_Main::IsSettledByFinishWindow(const nvUIEventHookContext& context) {
    const Ref<nvUIEventCenter> centre = nvUIEventCenter::inst();
    if (!centre || !dynamic_cast<uie_CardAlbum_Main*>(centre->GetEventMain(context.EventName))) return false;
    // The centre shows the finish window on the same condition.
    if (!context.xEventData) return true;
    const int finishUse = context.Event ? context.Event->FinishUseItem : 0;
    return context.xEventData->GetInt(EventKey::UsedItems) >= finishUse;
}

namespace {
/// Pays the unopened packs at the event's end, whether or not the main is live. The centre grants and shows what it
/// returns; the packs leave the reward box in the same frame, so a second settlement finds nothing. When the album's
/// finish window is to show, it lists the packs and pays them as it closes, so the centre's own settlement leaves
/// them; one that the player asks for pays at once.
std::vector<nvItemPtr> SettleLeftPacks(const nvUIEventHookContext& context) {
    if (!context.IsUserRequest && uie_CardAlbum_Main::IsSettledByFinishWindow(context)) {
        // Saved with the centre's mark of the settled run: if no window pays them, the event's end does.
        if (context.xEventData) context.xEventData->Update(uie_CardAlbum_Main::DB_FINISH_SETTLE_LEFT, 1);
        return {};
    }
    const CCardAlbumCardPackManager packs;
    const std::vector<uie_CardAlbum_Main::FinishSettleSource> consumed =
        uie_CardAlbum_Main::FinishSettle_Consume(uie_CardAlbum_Main::FinishSettle_CollectSources());
    return uie_CardAlbum_Main::FinishSettle_Sum(
        consumed, [&packs](const std::string& id) -> const CardAlbumItems& { return packs.GetEndReward(id); });
}

[[maybe_unused]] const bool kHooked =
    nvUIEventHooks::Register(uie_CardAlbum_Main::kEventName, {.Settle = SettleLeftPacks});
}  // namespace

void uie_CardAlbum_Main::UIEvent_Reset(bool bRepeat) {
    // A new cycle: the collection starts again, the statistics and history ("@") stay.
    m_bCycleCompleteRunning = false;
    TrySendEndLog();
    Snapshot_Flush(0, false);
    History_Flush();
    SetStringDB(DB_HISTORY_CUR, "");
    ClearDB();
    if (!ScheduledTheme().empty() && ScheduledTheme() != m_sLoadedTheme) ReloadThemeData();
    m_sThemePrefix = GetTheme() + "_";
    if (m_newCards) {
        m_newCards->Set();
        m_getCards->Set();
        m_bonusClaimed->Set();
        m_bonusCards->Set();
    }
    AddIntDB(DB_HISTORY_CYCLE, 1);
    // The start bonus is the event's, not the cycle's: a repeat of the event keeps it paid.
    if (!bRepeat) SetIntDB(DB_START_BONUS, 0);
    SetStringDB(DB_CARDS_PREFIX, m_sThemePrefix);
    if (m_stats) m_stats->ResetCycle();
    SyncProgressWithRewarded();
    if (RefreshNewButton) RefreshNewButton();
}

void uie_CardAlbum_Main::UIEvent_Action(nvUIEventAction action, const std::any& obj) {
    if (action == nvUIEventAction::Finish) return TrySendEndLog();
    // The lobby button asks for its new-card mark as it checks itself.
    if (const auto* text = std::any_cast<std::string>(&obj);
        action == nvUIEventAction::Action && text && *text == "ReqNewCard" && RefreshNewButton)
        RefreshNewButton();
}

void uie_CardAlbum_Main::UIEvent_Destroy() {
    // The centre ends an event by putting its main to rest and destroying it.
    if (GetState() == nvUIEventState::Wait) FinishSettle_AtEnd();
    if (const Ref<nvUIEventCenter> centre = nvUIEventCenter::inst())
        for (const std::string& name : m_registeredCalls) centre->RemoveCall(name);
    m_registeredCalls.clear();
    if (inst.Get() == this) inst = nullptr;
}

bool uie_CardAlbum_Main::OpenEventItemCustomInfo(const std::string& item) {
    const Ref<nvUIEventCenter> centre = nvUIEventCenter::inst();
    const nvUIEventItem* own = centre ? centre->GetEventItem(item) : nullptr;
    const bool pack =
        nvUIEventCenterCommon::IsCardPack(item) || (own && own->IsInfo && own->xEvent.AsString() == EventName &&
                                                    nvUIEventItemManager::IsCardAlbumCardPack(own->xType.AsString()));
    if (!pack || !CardPackManager) return false;
    // A pack's info is its odds; an opened pack shows the odds of the pack it was.
    const std::string id = nvUIEventCenterCommon::ToActualCardPackId(item);
    const CCardAlbumCardPackItem* row = CardPackManager->GetCardPack(id);
    if (!row || row->ItemType == "bonus") return false;
    if (centre) centre->CloseEventItemInfo();
    return uie_CardAlbum_ProbabilityInfo::Show(this, -1, id) != nullptr;
}

// ---- Jokers

std::string uie_CardAlbum_Main::GetCardPackType(const std::string& pack) const {
    if (pack.empty() || !CardPackManager) return {};
    const CCardAlbumCardPackItem* row = CardPackManager->GetCardPack(nvUIEventCenterCommon::ToActualCardPackId(pack));
    return row ? row->ItemType : std::string();
}

int uie_CardAlbum_Main::NowUnixMinute() {
    // A started minute counts as a whole one, as the reward box stamps its jokers.
    return static_cast<int>((nvDateTime::GetUnixTimeStamp() + 59) / 60);
}

std::vector<uie_CardAlbum_Main::JokerEntry> uie_CardAlbum_Main::GetJokerEntries() {
    std::vector<JokerEntry> entries;
    const Ref<Player> player = Player::inst();
    if (!player || !player->xQInven) return entries;
    nvEncryptItemList& box = *player->xQInven;
    std::optional<int> now;
    for (int i = 0; i < box.Count(); ++i) {
        const nvEncryptItemPtr& entry = box[i];
        const std::string id = entry->xID.AsString();
        // A pack in its opened form is being opened: it is no joker waiting in the box.
        if (!id.starts_with(nvUIEventCenterCommon::CARDPACK_PREFIX) || !IsJokerCardPack(id)) continue;
        // A joker found without its minute came now.
        if (entry->xNum.AsInt() < 1) {
            if (!now) now = NowUnixMinute();
            entry->xNum.SetInt(*now);
        }
        const int minute = entry->xNum.AsInt();
        entries.push_back({i, id, minute, static_cast<int64_t>(minute) * 60 + JOKER_LIFETIME_SEC});
    }
    // The stamp is kept at once: a game ended before the next save would otherwise stamp it again later, and the
    // joker would live longer.
    if (now) {
        box.SetChanged();
        box.Save();
        if (const Ref<nvUIEventCenter> centre = nvUIEventCenter::inst()) centre->SaveGame();
    }
    std::sort(entries.begin(), entries.end(), CompareJokerEntry);
    return entries;
}

int64_t uie_CardAlbum_Main::GetJokerShortestExpire(const std::string& pack) {
    const std::string id = nvUIEventCenterCommon::ToActualCardPackId(pack);
    int64_t soonest = 0;
    for (const JokerEntry& entry : GetJokerEntries())
        if (id.empty() || entry.PackId == id)
            if (soonest == 0 || entry.ExpireAt < soonest) soonest = entry.ExpireAt;
    return soonest;
}

void uie_CardAlbum_Main::Joker_SplitExpired(const std::vector<JokerEntry>& entries, int64_t now,
                                            std::vector<JokerEntry>& expired, std::vector<JokerEntry>& alive) {
    expired.clear();
    alive.clear();
    for (const JokerEntry& entry : entries) (entry.ExpireAt <= now ? expired : alive).push_back(entry);
    std::sort(expired.begin(), expired.end(), CompareJokerEntry);
    std::sort(alive.begin(), alive.end(), CompareJokerEntry);
}

bool uie_CardAlbum_Main::CompareJokerEntry(const JokerEntry& a, const JokerEntry& b) {
    // The soonest first; jokers due together in the order of the reward box.
    return a.ExpireAt != b.ExpireAt ? a.ExpireAt < b.ExpireAt : a.Index < b.Index;
}

std::vector<std::pair<std::string, int>> uie_CardAlbum_Main::GetJokerPackCounts() {
    std::vector<std::pair<std::string, int>> counts;
    for (const JokerEntry& entry : GetJokerEntries()) {
        const auto same =
            std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == entry.PackId; });
        if (same == counts.end())
            counts.emplace_back(entry.PackId, 1);
        else
            ++same->second;
    }
    return counts;
}

int uie_CardAlbum_Main::GetJokerPackCount(const std::string& pack) {
    const std::string id = nvUIEventCenterCommon::ToActualCardPackId(pack);
    int count = 0;
    for (const JokerEntry& entry : GetJokerEntries()) count += !id.empty() && entry.PackId == id ? 1 : 0;
    return count;
}

int uie_CardAlbum_Main::GetJokerPackTotalCount() {
    return static_cast<int>(GetJokerEntries().size());
}

void uie_CardAlbum_Main::ReserveJokerCard(const std::string& pack, const std::string& cardId) {
    // A joker leaves the box in the frame in which its card is picked, and its pack opens before another joker can
    // be picked. A pick of this pack still waiting is one whose joker never left the box (the game ended between the
    // pick and the use, or the joker expired since): the new pick takes its place, in the same save, so that the
    // card given is the one picked last.
    m_draw->ForcedCard_Drop(pack);
    m_draw->ReserveForcedCard(pack, cardId);
}

bool uie_CardAlbum_Main::ExchangeJokerCard(const std::string& pack, const std::string& cardId) {
    const Ref<Player> player = Player::inst();
    // A joker is for a card still missing: one already held takes nothing.
    if (!player || !player->xQInven || !cardDataDict.contains(cardId) || IsCardOwned(cardId) || !IsJokerCardPack(pack))
        return false;
    const std::string id = nvUIEventCenterCommon::ToActualCardPackId(pack);
    for (const JokerEntry& entry : GetJokerEntries()) {
        if (entry.PackId != id) continue;
        // The joker leaves the box and the card enters the album in one save.
        player->xQInven->Remove(entry.Index);
        AddCard(cardId);
        if (m_stats) m_stats->OnPackOpened("quest", id, 1, 0, 1, 0);
        SaveDB();
        if (OnCardsChanged) OnCardsChanged();
        return true;
    }
    return false;
}

std::vector<uie_CardAlbum_Main::JokerUnownedSection> uie_CardAlbum_Main::BuildJokerUnownedSections(
    EJokerFilter filter) const {
    std::vector<JokerUnownedSection> sections;
    int topStar = 0;
    for (const std::string& card : m_listCardIDs)
        if (!IsCardOwned(card)) topStar = std::max(topStar, GetCardStar(card));
    // The last mini albums, whose cards are the rarest, come first; in each, the highest grades. Every card is
    // offered under All, a held one too (it gives a spare copy).
    const std::vector<std::string> albums = GetAllMiniAlbumIDs();
    for (auto album = albums.rbegin(); album != albums.rend(); ++album) {
        JokerUnownedSection section{.MiniAlbumID = *album, .Cards = {}};
        std::vector<std::string> missing;
        for (const std::string& card : GetCardsByMiniAlbum(*album))
            if (filter == EJokerFilter::All || !IsCardOwned(card)) missing.push_back(card);
        std::sort(missing.begin(), missing.end(), [this](const auto& a, const auto& b) {
            const int starA = GetCardStar(a), starB = GetCardStar(b);
            return starA != starB ? starA > starB : a < b;
        });
        for (const std::string& card : missing) {
            if (filter == EJokerFilter::TopGrade && GetCardStar(card) != topStar) continue;
            if (filter == EJokerFilter::TopPerAlbum &&
                static_cast<int>(section.Cards.size()) >= JOKER_LIST_MAX_PER_ALBUM)
                break;
            section.Cards.push_back(card);
        }
        if (!section.Cards.empty()) sections.push_back(std::move(section));
    }
    return sections;
}

uie_CardAlbum_Main::FinishSettleResult uie_CardAlbum_Main::JokerExpire_Build(
    const std::vector<JokerEntry>& expired) const {
    FinishSettleResult result;
    for (const JokerEntry& entry : expired) {
        const std::string id = nvUIEventCenterCommon::ToActualCardPackId(entry.PackId);
        const auto same =
            std::find_if(result.Sources.begin(), result.Sources.end(), [&](const auto& s) { return s.ItemId == id; });
        if (same == result.Sources.end())
            result.Sources.push_back({id, 1});
        else
            ++same->Amount;
    }
    if (CardPackManager)
        result.Rewards = FinishSettle_Sum(result.Sources, [this](const std::string& id) -> const CardAlbumItems& {
            return CardPackManager->GetEndReward(id);
        });
    return result;
}

bool uie_CardAlbum_Main::JokerExpire_Claim(const std::vector<JokerEntry>& expired) {
    const Ref<Player> player = Player::inst();
    if (!player || !player->xQInven || expired.empty()) return false;
    std::vector<JokerEntry> sorted = expired;
    std::sort(sorted.begin(), sorted.end(), [](const JokerEntry& a, const JokerEntry& b) { return a.Index > b.Index; });
    nvEncryptItemList& queue = *player->xQInven;
    const auto matches = [&](int index, const JokerEntry& entry) {
        return index >= 0 && index < queue.Count() && queue[index]->xID.AsString() == entry.PackId &&
               queue[index]->xNum.AsInt() == entry.AcquireMin;
    };
    std::vector<JokerEntry> gone;
    for (const JokerEntry& entry : sorted) {
        int index = matches(entry.Index, entry) ? entry.Index : -1;
        for (int i = 0; index < 0 && i < queue.Count(); ++i)
            if (matches(i, entry)) index = i;
        if (index < 0) continue;
        queue.Remove(index);
        gone.push_back(entry);
    }
    if (gone.empty()) return false;
    // A card picked for a joker that never left the box goes with it: it must not come out of a later opening.
    for (const JokerEntry& entry : gone) m_draw->ForcedCard_Drop(entry.PackId);
    // The jokers leave the box and their end rewards enter the queue in one frame, and one save holds both.
    const FinishSettleResult result = JokerExpire_Build(gone);
    if (m_stats) m_stats->OnJokerExpired(static_cast<int>(gone.size()));
    if (!result.Rewards.empty()) HandOver(*this, result.Rewards, "jokerexpire", [] {});
    SaveDB();
    return true;
}

bool uie_CardAlbum_Main::OpenJokerExpired(const std::vector<JokerEntry>& expired, Node* anchor) {
    if (expired.empty()) return false;
    if (OpenJokerExpiredPopup && anchor) return OpenJokerExpiredPopup(expired, anchor);
    JokerExpire_Claim(expired);
    return false;
}

std::optional<std::string> uie_CardAlbum_Main::Joker_CheckExpired(Node* anchor) {
    const bool ready = CardPackManager && m_getCards;
    std::vector<JokerEntry> expired, alive;
    Joker_SplitExpired(GetJokerEntries(), nvDateTime::GetUnixTimeStamp(), expired, alive);
    if (expired.empty()) {
        if (ready && anchor) m_bJokerSessionChecked = true;
        return std::nullopt;
    }
    const Ref<nvUIEventCenter> centre = nvUIEventCenter::inst();
    if (!anchor || !ready || !centre || !centre->IsOpenEventUI() || (IsJokerPopupOpen && IsJokerPopupOpen()))
        return std::string(JOKER_CHECK_RETRY);
    if (IsPlay() && m_bJokerSessionChecked && !BuildJokerUnownedSections(EJokerFilter::TopPerAlbum).empty())
        return expired.front().PackId;
    try {
        OpenJokerExpired(expired, anchor);
    } catch (const std::exception& error) {
        Log::Warning("[CardAlbum] the expired jokers could not be shown: {}", error.what());
        return std::string(JOKER_CHECK_RETRY);
    }
    m_bJokerSessionChecked = true;
    return std::nullopt;
}

// ---- Logs

void uie_CardAlbum_Main::SendAlbumSnapshot(const std::string& trigger) {
    const Ref<nvUIEventCenter> centre = nvUIEventCenter::inst();
    if (!m_stats || !centre) return;
    std::optional<CCardAlbumStatsTracker::Fields> fields = m_stats->BuildFieldMap();
    if (!fields) return;
    fields->Set("trig", trigger);
    fields->Set("sat", std::to_string(static_cast<int64_t>(std::time(nullptr))));
    fields->Set("lver", std::to_string(m_stats->CycleLogVersion()));
    fields->Set("albumlog", m_stats->BuildSnapshotPayload());
    try {
        centre->SendAlbumLog(std::move(*fields));
        m_stats->MarkSnapshotSent();
    } catch (const std::exception& error) {
        Log::Warning("[CardAlbum log] the snapshot was not sent ({}): {}", trigger, error.what());
    }
}

void uie_CardAlbum_Main::Snapshot_Flush(int64_t gap, bool onlyInPlay) {
    if (!m_stats || !m_getCards || m_stats->EndLogSent() || (onlyInPlay && !IsPlay())) return;
    if (!m_stats->ShouldSendProgress(gap)) return;
    SendAlbumSnapshot(m_stats->CycleCompleted() ? "all" : "prog");
}

void uie_CardAlbum_Main::TrySendProgressSnapshot(bool final) {
    Snapshot_Flush(final ? 0 : PROG_SNAPSHOT_INTERVAL_SEC, true);
}

void uie_CardAlbum_Main::TrySendEndLog() {
    // A cycle that ends without completing says once how far it came.
    if (!m_stats || !m_getCards || m_stats->EndLogSent() || m_stats->CycleCompleted() ||
        m_stats->CycleStartUnix() < 1 || !m_stats->HasActivity())
        return;
    SendAlbumSnapshot("end");
    m_stats->SetEndLogSent(true);
    SaveDB();
}

void uie_CardAlbum_Main::CycleComplete_LogPoint() {
    if (m_stats) SendAlbumSnapshot("all");
}
