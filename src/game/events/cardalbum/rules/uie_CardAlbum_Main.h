#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/foundation/containers/nvEncryptItemList.h"
#include "game/events/cardalbum/rules/CardAlbumRecords.h"
#include "game/events/cardalbum/rules/CardAlbumTables.h"
#include "game/events/common/nvUIEventMain.h"

class CCardAlbumStatsTracker;
class CardAlbumDraw;
class Reward_SQ;
struct RewardCeremonyOptions;
struct nvUIEventHookContext;

/// The card album's main: its tables, its collection and every rule of it. Other features reach it only through its
/// named calls ("CardAlbum." + name); its own screens hold a pointer to it (`inst`).
///
/// Every payment follows one road, so that it is made once whatever moment the process ends at: a saved pending mark
/// and the change it pays for are written to disk together, the reward is handed over, and the mark is confirmed
/// when the reward's ceremony ends. A restart that finds a mark confirms it without paying again.
class uie_CardAlbum_Main : public nvUIEventMain {
public:
    static void Describe(Schema<uie_CardAlbum_Main>& schema);
    uie_CardAlbum_Main();
    ~uie_CardAlbum_Main() override;

    static constexpr const char* kEventName = "CardAlbum";
    /// The live main, or null.
    static inline Ref<uie_CardAlbum_Main> inst;

    // ---- Save keys of the album's dictionary ("@" ones outlive a cycle)
    static constexpr const char* THEME_TOKEN = "@";
    static constexpr const char* DB_NEW_CARDS = "NewCards";
    static constexpr const char* DB_GET_CARDS = "GetCards";
    static constexpr const char* DB_CARDS_PREFIX = "CardsPrefix";
    static constexpr const char* DB_LEGACY_CYCLE_THEME = "CycleTheme";
    static constexpr const char* DB_BONUS_CLAIMED = "BonusClaimed";
    static constexpr const char* DB_BONUS_CARDS = "BonusCards";
    static constexpr const char* DB_START_BONUS = "@StartBonusDone";
    static constexpr const char* DB_MINIALBUM_REWARDED = "MiniAlbumsRewarded";
    static constexpr const char* DB_MINIALBUM_PENDING = "MiniAlbumRewardPending";
    static constexpr const char* DB_HISTORY = "@Hist";
    static constexpr const char* DB_HISTORY_CUR = "@HistCur";
    static constexpr const char* DB_HISTORY_CYCLE = "@HCycle";
    static constexpr const char* DB_FORCED_CARDS = "ForcedCards";
    static constexpr const char* DB_PENDING_OPEN = "PendingOpen";
    static constexpr const char* HISTORY_SEP = "|";
    static constexpr int64_t HISTORY_TIME_MAX = 4102444800;
    static constexpr const char* BONUS_KEY_LEVEL_SEP = "_lv";
    static constexpr const char* PACK_TYPE_JOKER = "joker";
    static constexpr const char* PACK_TYPE_NEW = "new";
    static constexpr int JOKER_LIST_MAX_PER_ALBUM = 3;
    static constexpr int64_t JOKER_LIFETIME_SEC = 86400;
    static constexpr const char* JOKER_CHECK_RETRY = "@retry";
    static constexpr int TEST_BONUS_PER_STAR = 10;
    static const std::array<const char*, kCardAlbumThemeColorCount> THEME_COLOR_FIELDS;
    /// How the album's own rewards are shown: over the album, without dimming it, low on the screen.
    static std::shared_ptr<RewardCeremonyOptions> CeremonyRewardOptions();
    /// The one empty list that the card lookups give.
    static const std::vector<std::string> EMPTY_CARD_LIST;
    /// The names of the calls it files, to take them away again.
    static const std::vector<std::string>& EXTERNAL_CALLS();

    // ---- Records shared with the settlement and the jokers
    struct FinishSettleSource {
        std::string ItemId;
        int32_t Amount = 0;
        bool operator==(const FinishSettleSource&) const = default;
    };
    struct FinishSettleResult {
        std::vector<FinishSettleSource> Sources;
        std::vector<nvItemPtr> Rewards;
        bool IsEmpty() const { return Rewards.empty(); }
    };
    enum class EJokerFilter { TopGrade = 0, All = 1, TopPerAlbum = 2 };
    static constexpr EJokerFilter JOKER_LIST_FILTER = EJokerFilter::TopPerAlbum;
    struct JokerUnownedSection {
        std::string MiniAlbumID;
        std::vector<std::string> Cards;
    };
    struct JokerEntry {
        int32_t Index = 0;
        std::string PackId;
        int32_t AcquireMin = 0;
        int64_t ExpireAt = 0;
    };

    // ---- The event main
    void UIEvent_Init() override;
    void UIEvent_Reset(bool bRepeat) override;
    void UIEvent_Action(nvUIEventAction action, const std::any& obj) override;
    void UIEvent_Destroy() override;
    bool OpenEventItemCustomInfo(const std::string& item) override;

    // ---- Theme data
    /// A picture that a theme may bring its own of, with the generic one in its stead: the theme it was looked up
    /// for, and what was found.
    struct CThemedSprite {
        SpritePtr Sprite;
        std::string Theme;
    };
    static constexpr const char* CARD_BACK_NAME = "card_back";
    static constexpr const char* CARD_MASK_NAME = "card_mask";
    /// The theme's own picture of that name (theme + "_" + name), else the generic one; kept in `cache` until the
    /// theme changes. A theme id that reads as a path brings nothing of its own.
    SpritePtr GetThemedSprite(const std::string& name, CThemedSprite& cache) const;
    SpritePtr GetCardBack() const { return GetThemedSprite(CARD_BACK_NAME, m_cCardBack); }
    SpritePtr GetCardMask() const { return GetThemedSprite(CARD_MASK_NAME, m_cCardMask); }
    /// The album's theme: that of the cards and tables loaded, or, before any are, the scheduled one. Cards, sprites
    /// and rewards are named by it, so it changes only when the theme's data is loaded again (at a new cycle).
    std::string GetTheme() const;
    /// The theme of the event's definition. A list of themes takes turns, one a week counted from `THEME_EPOCH`, by the
    /// week in which the run ends, so that a run keeps its theme to its end.
    std::string ScheduledTheme() const;
    static std::string PickTheme(const std::vector<std::string>& themes, int64_t runEnd);
    /// False for a theme id with "/", "\\" or "..": the album then has no theme.
    static bool IsSafeThemeId(std::string_view theme);
    /// A Monday, 5 January 2026, at midnight: the first week of the first theme.
    static constexpr int64_t THEME_EPOCH = 1767571200;
    const std::string& ThemePrefix() const { return m_sThemePrefix; }
    const std::string& LoadedTheme() const { return m_sLoadedTheme; }
    void InitCardData();
    void ReloadThemeData();
    static std::string ReadThemeText(const Json& row, std::string_view field);
    static CardAlbumItems ReadStartBonus(const Json& row);
    /// The theme's mini albums in number order, without the theme prefix.
    std::vector<std::string> GetAllMiniAlbumIDs() const;
    static std::vector<std::string> GetAllMiniAlbumIDs(const std::string& theme);
    std::optional<Color> GetThemeColor(eCardAlbumThemeColor which) const {
        return m_arrThemeColor[static_cast<int>(which)];
    }
    const CardAlbumItems& StartBonus() const { return m_arrStartBonus; }
    /// Writes the album's dictionary and the player's save to disk, so that what was just decided outlives a kill.
    void SaveDB();

    // ---- The collection
    bool AddCard(const std::string& cardId);
    bool IsCardOwned(const std::string& cardId) const;
    int GetCardCount(const std::string& cardId) const;
    bool IsAlbumRewarded(const std::string& miniAlbum);
    int GetOwnedCardCount(const std::string& miniAlbum) const;
    int GetTotalMiniAlbumCardCount(const std::string& miniAlbum) const;
    const std::vector<std::string>& GetLoadedCardIDs() const { return m_listCardIDs; }
    /// Reads the pages of the theme's card faces and backs ahead, so that a pack's first opening draws without waiting
    /// for them.
    void PrepareCardArt() const;
    /// Lets those pages go once a moment has been drawn without them, as when the album or a pack's show has closed
    /// and nothing else that shows draws a card.
    void LetCardArtGo() const;
    void SyncProgressWithRewarded();
    void ResetCollectionData();
    bool IsCardNew(const std::string& cardId) const;

    // ---- Cards, pools and pity
    const CardData* GetCardData(const std::string& cardId) const;
    int GetCardStar(const std::string& cardId) const;
    const std::vector<std::string>& GetCardsByStar(int star) const;
    int GetCardCountByStar(int star) const;
    /// Null when the star has no groups.
    const std::vector<CardDrawGroup>* GetCardGroupsByStar(int star) const;
    const std::vector<std::string>& GetCardsByMiniAlbum(const std::string& miniAlbum) const;
    bool IsAlbumComplete(const std::string& miniAlbum) const;
    bool AreAllAlbumsComplete() const;
    static int GetOpenPool(const std::vector<CardDrawGroup>& groups,
                           const std::function<int(const std::string&)>& held);
    int GetSavedOpenPool(const std::vector<CardDrawGroup>& groups) const;
    int GetOpenPoolByStar(int star) const;
    bool IsCardPoolOpen(const std::string& cardId) const;
    static std::string PityStreakKey(int star);
    int GetPityStreak(int star) const;
    void SetPityStreak(int star, int streak);
    static bool HasStarRateCode(std::string_view table, const std::string& code);
    static void SetCardStar(CardData& card, int star);
    static int ParsePool(const nvItemPtr& row, int rowIndex);
    CCardAlbumCardGradeManager* Grades() const { return CardGradeManager.get(); }

    // ---- Bonus cards, reclaim and card bonuses
    static std::string BonusCardKey(const std::string& sprite, int star);
    static bool TryParseBonusCardKey(const std::string& key, std::string& sprite, int& star);
    int GetBonusCardValue(const std::string& key) const;
    void AddBonusCard(const std::string& sprite, int star, int count);
    int BonusCardCount() const;
    int BonusCardPoint() const;
    /// Spare copies' recycle stars and the bonus cards'.
    int RecyclePoint() const;
    ReclaimPlan PlanReclaim(int price) const;
    static std::optional<std::vector<int>> Reclaim_Solve(const std::vector<int>& values, const std::vector<int>& avail,
                                                         int target);
    int ApplyReclaim(const ReclaimPlan* plan);
    bool IsCardBonusEnabled();
    nvItemPtr DrawCardBonus(const std::string& cardId);
    bool HasCardBonus(const std::string& cardId);
    bool IsCardBonusUnclaimed(const std::string& cardId);
    bool TryClaimCardBonus(const std::string& cardId, nvItemPtr& item);
    std::vector<std::pair<std::string, nvItemPtr>> ClaimCardBonuses(const std::vector<std::string>& cardIds);
    int GetUnclaimedBonusCount(const std::string& prefix) const;
    bool HasUnclaimedBonus(const std::string& miniAlbum);
    int GetMiniAlbumBonusCount(const std::string& miniAlbum);
    int GetNewCardCount(const std::string& miniAlbum);
    int GetNewBadgeCount();
    void MarkMiniAlbumCardsSeen(const std::string& miniAlbum);
    static void SetRewardSource(std::vector<std::shared_ptr<Reward_SQ>>* list, const std::string& source);
    CardAlbumItems MultiplyFinalRewards(const CardAlbumItems& items) const;
    std::string CycleDrawKey() const { return "CycleDraw_" + GetTheme(); }
    void CycleDraw_Ensure();
    CardAlbumItems CycleDraw_GetItems() const;
    CardAlbumItems CycleDraw_GetMerged() const;

    // ---- History
    int HistoryCycle() const;
    std::vector<CardAlbumHistory> GetHistoryList() const;
    std::vector<CardAlbumHistory> GetHistoryListForView() const;
    void RecordHistoryNewCard();
    void RecordHistoryComplete();
    void History_Flush();
    static std::optional<CardAlbumHistory> History_Parse(std::string_view text);
    static std::string History_Format(const CardAlbumHistory& row);
    static void History_Sort(std::vector<CardAlbumHistory>& list);
    static bool History_IsSamePeriod(const CardAlbumHistory& row, const std::string& theme, int64_t endTime);
    static bool History_IsCurrentRow(const CardAlbumHistory& row, const std::string& theme, int64_t endTime, int cycle);
    static std::string History_UnionClaimed(const std::string& a, const std::string& b);
    static bool History_IsComplete(const CardAlbumHistory& row) { return row.IsComplete(); }
    /// The first row of the list that stands for that theme's cycle or event run; an empty row is added when none does.
    static CardAlbumHistory* History_GetCurrentRow(std::vector<CardAlbumHistory>& list, const std::string& theme,
                                                   int64_t endTime, int cycle);
    /// Writes the running cycle's counts into its row of the list (adding one); a complete row keeps its counts.
    static void History_ApplyCurrent(std::vector<CardAlbumHistory>& list, const CardAlbumHistory& current);
    /// Folds a second row of the same event run into the first: the later cycle and end, the larger completion count,
    /// both claims, and the counts of the fuller row unless the first is complete.
    static void History_MergeInto(CardAlbumHistory& target, const CardAlbumHistory& source);
    void History_Save(const std::vector<CardAlbumHistory>& list);

    // ---- Completion
    bool OnRewardQueueIdle(std::function<void()> resume);
    /// When the album screen opens: a completion left waiting starts its ceremony now, unless a completion runs or
    /// the reward queue is busy.
    void CycleComplete_TryResume();
    /// The recycle shop may not open by itself while a ceremony shows, rewards are queued, a pack is being opened or
    /// a completion is due.
    bool RecycleShop_IsBusy();
    /// Opens the recycle shop now, or at the reward queue's next idle moment when the album is busy.
    void RecycleShop_RequestAutoOpen();
    void RecycleShop_FlushPendingAutoOpen();
    bool IsRecycleShopAutoOpenPending() const { return m_bRecycleShopAutoOpenPending; }
    std::vector<std::string> GetNewlyCompletedMiniAlbums();
    /// Plays a completed mini album's ceremony and pays it, once, as the idle reward queue would; false when it is
    /// not complete, already paid or paying, or another completion is under way.
    bool StartMiniAlbumComplete(const std::string& miniAlbum);
    void MiniAlbumComplete_Start(const std::string& miniAlbum, std::function<void()> next);
    bool HasPendingAlbumCompletion();
    bool IsCycleClosing();
    std::string FinalRewardedKey() const { return "FinalRewarded_" + GetTheme(); }
    std::string FinalRewardPendingKey() const { return "FinalRewardPending_" + GetTheme(); }
    bool IsFinalRewarded() const;
    int GetFinalRewardMultiplier() const;
    int GetCompletedMiniAlbumCount();
    /// Marks a mini album's reward paid; the pending mark of it, if any, is confirmed with it.
    void MarkMiniAlbumAsRewarded(const std::string& miniAlbum);
    /// The mini albums whose reward is handed over and not yet confirmed, oldest first.
    std::vector<std::string> PendingMiniAlbumRewards() const;

    // ---- Developer operations: each does nothing unless the events run in device test mode
    static bool IsTestModeOn();
    /// Gives every card still missing and marks every mini album paid without paying it; the album's ceremony and
    /// its prize follow. A cycle already closing only has its completion resumed.
    void Test_CompleteAll();
    /// Up to `TEST_BONUS_PER_STAR` bonus cards of each grade; a grade stops at its first draw that gives none.
    void Test_AddBonusCards();
    /// Opens the event's finish, as its end would.
    void Test_FinishEvent();

    // ---- Logs: progress snapshots of the cycle, sent to the album's log
    static constexpr int64_t PROG_SNAPSHOT_INTERVAL_SEC = 3600;
    void SendAlbumSnapshot(const std::string& trigger);
    void Snapshot_Flush(int64_t gap, bool onlyInPlay);
    void TrySendProgressSnapshot(bool final);
    void TrySendEndLog();
    void CycleComplete_LogPoint();

    // ---- Settlement
    static std::vector<FinishSettleSource> FinishSettle_CollectSources();
    static std::vector<FinishSettleSource> FinishSettle_Consume(const std::vector<FinishSettleSource>& sources);
    static std::vector<nvItemPtr> FinishSettle_Sum(
        const std::vector<FinishSettleSource>& sources,
        const std::function<const CardAlbumItems&(const std::string&)>& endReward);
    /// Whether the event's end is settled by the album's finish window (which shows when enough event items were
    /// used) rather than by the centre's settlement.
    static bool IsSettledByFinishWindow(const nvUIEventHookContext& context);
    FinishSettleResult FinishSettle_Build() const;
    bool FinishSettle_Claim(const FinishSettleResult& result);
    /// The finish window closes: it pays the packs it listed as it opened, and the packs are no longer left to it.
    void FinishSettle_WindowClosed(const FinishSettleResult& result);
    /// As the event ends (its main put to rest and destroyed): packs that the centre's settlement left to the finish
    /// window, and that no window paid (it could not show), are paid now, as its close would have paid them.
    void FinishSettle_AtEnd();
    /// Set (1) when the centre's settlement leaves the run's packs to the finish window, cleared as the window pays.
    static constexpr const char* DB_FINISH_SETTLE_LEFT = "FinishSettleLeft";
    void OnPostSave_StripKeys();

    // ---- Jokers
    std::string GetCardPackType(const std::string& pack) const;
    bool IsNewCardPack(const std::string& pack) const { return GetCardPackType(pack) == PACK_TYPE_NEW; }
    bool IsJokerCardPack(const std::string& pack) const { return GetCardPackType(pack) == PACK_TYPE_JOKER; }
    bool IsMorphCardPack(const std::string& pack) const { return IsNewCardPack(pack) || IsJokerCardPack(pack); }
    void ReserveJokerCard(const std::string& pack, const std::string& cardId);
    std::vector<std::pair<std::string, int>> GetJokerPackCounts();
    int GetJokerPackCount(const std::string& pack);
    int GetJokerPackTotalCount();
    /// Spends one joker of the pack on the card, at once.
    bool ExchangeJokerCard(const std::string& pack, const std::string& cardId);
    bool IsJokerPickable(const std::string& cardId) const { return true; }
    std::vector<JokerUnownedSection> BuildJokerUnownedSections(EJokerFilter filter) const;
    static int NowUnixMinute();
    std::vector<JokerEntry> GetJokerEntries();
    int64_t GetJokerShortestExpire(const std::string& pack);
    static bool CompareJokerEntry(const JokerEntry& a, const JokerEntry& b);
    static void Joker_SplitExpired(const std::vector<JokerEntry>& entries, int64_t now,
                                   std::vector<JokerEntry>& expired, std::vector<JokerEntry>& alive);
    FinishSettleResult JokerExpire_Build(const std::vector<JokerEntry>& expired) const;
    bool JokerExpire_Claim(const std::vector<JokerEntry>& expired);
    /// The reward box's check: null when nothing expired or the expired jokers were dealt with, a pack id when the
    /// player is to pick a card with it now, or `JOKER_CHECK_RETRY` to look again later.
    std::optional<std::string> Joker_CheckExpired(Node* anchor);
    bool OpenJokerExpired(const std::vector<JokerEntry>& expired, Node* anchor);
    /// Shows the expired jokers and what they are worth; its confirm calls `JokerExpire_Claim`. Without it, expired
    /// jokers are settled at once.
    std::function<bool(const std::vector<JokerEntry>& expired, Node* anchor)> OpenJokerExpiredPopup;
    /// Whether a joker popup is open, so that no second one is stacked on it. Answered by the joker screens.
    std::function<bool()> IsJokerPopupOpen;
    static inline bool m_bJokerSessionChecked = false;

    // ---- Tables and rules, for the screens
    CCardAlbumEventItemManager* EventItems() const { return cardAlbumEventItemManager.get(); }
    CCardAlbumCardPackManager* Packs() const { return CardPackManager.get(); }
    CCardAlbumRecycleManager* Recycle() const { return RecycleManager.get(); }
    CCardAlbumStatsTracker* Stats() const { return m_stats.get(); }
    /// The draw and grant of packs; one for the main's life.
    CardAlbumDraw& Draw() { return *m_draw; }
    nvUIEventHashSet* NewCards() const { return m_newCards.get(); }
    nvUIEventAlbum* GetCards() const { return m_getCards.get(); }
    nvUIEventHashSet* BonusClaimed() const { return m_bonusClaimed.get(); }
    nvUIEventAlbum* BonusCards() const { return m_bonusCards.get(); }

    /// The theme while the event has no definition to give one.
    std::string FallbackTheme;
    /// Run when the album screen closes.
    std::function<void()> m_actOnClose;

    // ---- Hooks for the screens: each may be left empty
    /// The album screen's refresh after the collection changed.
    std::function<void()> OnCardsChanged;
    /// The album screen's refresh after its cycle was completed and paid; false when the screen is not showing.
    std::function<bool()> OnCycleCompleted;
    /// The new-card badge of the enter button.
    std::function<void()> RefreshNewButton;
    /// Plays the mini-album ceremony and calls `done` when it ends; empty plays none.
    std::function<void(const std::string& miniAlbum, std::function<void()> done)> PlayMiniAlbumCeremony;
    /// Opens the recycle shop (or refreshes the open one); empty opens none.
    std::function<void()> OpenRecycleShop;
    /// Whether a card pack is being opened on screen; empty answers no.
    std::function<bool()> IsOpeningPack;
    /// Plays the album ceremony and calls `done` when it ends; empty plays none.
    std::function<void(const std::string& theme, std::function<void()> done)> PlayAlbumCeremony;
    /// Named calls that a screen serves in place of the rules' own, by call name: "OpenCardPackRoutine",
    /// "CollectCardsRoutine", "CollectCardsAsync", "GetOpenCardPackInstance", "OpenJokerFlow", "CreateEnterButton",
    /// "RefreshEnterButton", "OpenMiniAlbumCeremony"... Without one, a pack opens and is collected at once.
    std::unordered_map<std::string, NamedCall> ScreenCalls;
    /// Hands a batch of rewards to the reward queue, which grants it as it enters; `done` runs after its ceremony.
    /// The reward queue's own unless set.
    std::function<void(const CardAlbumItems& items, const std::string& source, std::function<void()> done)> PayRewards;
    /// The reward box whose packs the end of the event settles; the player's unless set.
    static inline std::function<nvEncryptItemList*()> RewardBox;

private:
    void RegisterExternalCalls();
    bool IsSavedCardsFromOtherTheme() const;
    void ExpandDBKeys();
    void PurgeLegacyMiniAlbumKeys();
    void RestoreScatteredCardKeys(bool discard);
    void ApplyStarArrangement(const std::string& code);
    void ApplyCardWeights();
    void BuildCardCaches();
    void MakeContainers();

    std::unordered_map<std::string, CardData> cardDataDict;
    std::vector<std::string> m_listCardIDs;
    std::string m_sLoadedTheme, m_sThemePrefix;
    std::array<std::optional<Color>, kCardAlbumThemeColorCount> m_arrThemeColor{};
    std::unique_ptr<CCardAlbumEventItemManager> cardAlbumEventItemManager;
    std::unique_ptr<CCardAlbumCardPackManager> CardPackManager;
    std::unique_ptr<CCardAlbumCardGradeManager> CardGradeManager;
    std::unique_ptr<CCardAlbumRecycleManager> RecycleManager;
    std::unique_ptr<CCardAlbumStatsTracker> m_stats;
    std::unique_ptr<CardAlbumDraw> m_draw;
    std::unique_ptr<nvUIEventHashSet> m_newCards, m_bonusClaimed;
    std::unique_ptr<nvUIEventAlbum> m_getCards, m_bonusCards;
    std::unordered_map<int, std::vector<std::string>> m_dictCardsByStar;
    std::unordered_map<int, std::vector<CardDrawGroup>> m_dictGroupsByStar;
    std::unordered_map<std::string, std::vector<std::string>> m_dictCardsByMiniAlbum;
    std::function<int(const std::string&)> m_fnSavedCount;
    std::set<std::string> m_setRewardedAlbums;
    std::string m_sRewardedAlbumsRaw = "\x01";
    int m_nFinalRewardBonusMax = 1;
    CardAlbumItems m_arrStartBonus;
    std::string m_sBonusRateTable;
    int m_nBonusTableState = -1;
    std::optional<std::string> m_sMiniCompleteRunning;
    bool m_bCycleCompleteRunning = false;
    bool m_bRecycleShopAutoOpenPending = false;
    bool CompletionStart(std::function<void()> next);
    /// Confirms the marks of batches that a run before this one handed to the reward queue.
    void ConfirmHandedOver();
    /// The final reward paid: marks it and finishes the event, in one save.
    void CycleComplete_Finish();
    std::string m_sCycleCompleteTheme;
    std::vector<std::string> m_registeredCalls;
    mutable CThemedSprite m_cCardBack, m_cCardMask;
};
