#pragma once

#include <optional>
#include <set>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/events/common/nvUIEvent.h"
#include "game/tables/events/EventRewards.h"

class nvEncryptDB;
class SpriteAtlas;
class uie_Loading;
class nvUIEventMain;
struct nvUIEventRegister;
struct CUIEventRewarBox;
struct RewardCeremonyOptions;
struct Sprite;
struct nvFlyEffectSO;
struct nvUIEventItem;

/// What the centre's screen file sets. Every node may be left out.
struct nvUIEventCenterSettings {
    static void Describe(Schema<nvUIEventCenterSettings>& schema);

    bool OnStartInit = true;
    /// Mains are made under `EventCanvas`, finish windows under the top canvas (`EventCanvas` when unset).
    Ref<Node> EventCanvas, EventTopCanvas, EventRewardCanvas, TopMostCanvas;
    /// The screen of the finish window of a main that has none of its own.
    std::string EventFinish;
    /// A node with the handlers "OpenItemInfo" (`nvUIEventItemInfoRequest`) and "CloseItemInfo".
    Ref<Node> EventItemInfoUI;
    Ref<uie_Loading> LoadingUI;
    std::vector<std::shared_ptr<const SpriteAtlas>> CommonAtlas, ProfileAtlas;
    /// The flying icon of earned event items (with an `nvFlyEffect`), copied under its group.
    Ref<Node> EarnedItemFlyEffectGroup, EarnedItemFlyPerfab;
    std::shared_ptr<nvFlyEffectSO> CommonFlyEffect;
};

/// The component through which every timed event lives. It decides when a run starts and ends, makes each event's
/// main, carries the messages between a main and its button, drops event items, and answers the rest of the game's
/// questions about them. It knows nothing of the game: `nvUIEventCenter` supplies that. See docs/events.md.
///
/// An empty name or id stands for none, and positions are in world units. With `checkState`, an event that has not
/// been checked since the game started counts as playing if its save says so.
class nvUIEventCenterCommon : public Component {
public:
    using Text = const std::string&;
    using Action = std::function<void()>;
    using Items = std::vector<nvItemPtr>;
    using Options = std::shared_ptr<RewardCeremonyOptions>;
    using SpritePtr = std::shared_ptr<const Sprite>;
    using LogFields = OrderedMap<std::string, std::string>;
    using NamedCall = std::function<std::any(const std::vector<std::any>&)>;
    using SpriteCallback = std::function<void(const std::any& key, SpritePtr)>;
    using FlySettings = std::shared_ptr<nvFlyEffectSO>;

    static constexpr std::string_view BOX_PREFIX = "box_", GIFTBOX_PREFIX = "ui_giftbox_";
    static constexpr std::string_view CARDPACK_PREFIX = "capack", OPEN_CARDPACK_PREFIX = "ocapack";

    static void Describe(Schema<nvUIEventCenterCommon>& schema);
    nvUIEventCenterCommon();
    ~nvUIEventCenterCommon() override;

    // ---- The registry (nvUIEventCenterCommon.cpp)
    /// Only the first call does anything.
    void Init();
    /// Switched on, and with a main.
    bool IsRegisterEvent(Text event) const { return GetRegister(event) != nullptr; }
    bool IsEvent(Text event) const { return IsRegisterEvent(event); }
    bool IsEventOn(Text event) const;
    const nvUIEventRegister* GetRegister(Text event) const;
    std::vector<const nvUIEventRegister*> GetRegisterList() const;
    /// Null for an event that is not defined. A definition lives as long as the centre.
    nvUIEvent* GetEvent(Text event);
    std::vector<nvUIEvent*> GetEventList();
    Ref<nvUIEventButton> GetEventButton(Text event);
    /// Null while the event has no live main.
    nvUIEventMain* GetEventMain(Text event) const;
    void RefreshItem(Text event) const;
    void Refresh(nvUIEventState state, Text event) const { OnRefresh.Raise(state, event); }
    /// Play as an event enters play, and End as it ends.
    Event<nvUIEventState, Text> OnRefresh;

    /// The key is the event's name, "." and the call's. A call that is missing, or that throws, answers nothing.
    void AddCall(Text key, NamedCall call);
    void RemoveCall(Text key);
    std::any Call(Text key, const std::vector<std::any>& arguments = {});

    // Values that belong to no one event.
    int GetIntDB(Text key, int fallback = 0) const;
    void SetIntDB(Text key, int value);
    float GetFloatDB(Text key, float fallback = 0) const;
    void SetFloatDB(Text key, float value);
    std::string GetStringDB(Text key, Text fallback = {}) const;
    void SetStringDB(Text key, Text value);
    bool GetBoolDB(Text key, bool fallback = false) const { return GetIntDB(key, fallback) > 0; }
    void SetBoolDB(Text key, bool value) { SetIntDB(key, value); }

    /// In test mode a run starts whenever it is checked, with no notice, and lasts `TestEventTime` seconds.
    bool IsTestMode() const { return IsDeviceTestMode; }
    void SetDeviceTestMode(bool on) { IsDeviceTestMode = on; }
    bool IsDeviceTestMode = false;
    int TestEventTime = 3600;
    bool UseTestSchedule = false;

    // ---- Messages and the life of a run (nvUIEventCenterCommon.Runs.cpp). Any message may end its sender's event.
    /// Files the handler of the event's button, in place of the last.
    void OnAction(Text event, nvUIEventHandler handler);
    /// Files the handler of the event's main, behind the state machine.
    void OnUIAction(Text event, nvUIEventHandler handler);
    /// To the button.
    std::any SendAction(Text event, nvUIEventAction action, const std::any& argument = {});
    std::any SendAction(Text event, const nvUIEventButtonMessage& message);
    /// To the state machine, which passes on to the main what it does not handle.
    std::any SendUIAction(Text event, nvUIEventAction action, const std::any& argument = {});
    void SendUIState(Text event, nvUIEventState state) { SendUIAction(event, nvUIEventAction::State, state); }

    /// Starts, resumes or finishes the event's run, as the clock and the save ask.
    void CheckUIEvent(Text event, nvUIEventButton* button);
    void OpenUIEvent(Text event) { SendUIState(event, nvUIEventState::Start); }
    /// Settles the run, once, and queues its finish window.
    void OpenFinish(Text event);
    /// Releases the event from the queue of start popups, so that the next may show.
    void QueueStartPopUp(Text event);
    bool IsPlayEvent(Text event, bool checkState = false);
    /// For the holder of a run that is missing from `GetPlayEventSign`: whether that run is over for certain.
    bool IsSurelyEndedEvent(Text event, int64_t endTime);
    /// Both give what the event's hook paid.
    Items SettleEndedEvent(Text event) { return settleByHook(event, false, 1); }
    Items SettleEventItemsNow(Text event, int multiplier) { return settleByHook(event, true, multiplier); }

    // ---- Checking buttons (nvUIEventCenterCommon.Checks.cpp)
    /// Checks the event of every button under the containers, and calls back once all mains have loaded and all start
    /// popups have closed. Checks never overlap: a later one waits. Wrap the callback in `Owned`.
    void CheckButtonList(Node* container, bool includeInactive, Action onEnd = {});
    void CheckButtonList(std::vector<Ref<Node>> containers, bool includeInactive, Action onEnd = {});
    void TryInvokeCheckButtonListEndCallback();
    void OnAddressableLoadStarted();
    void OnAddressableLoadCompleted();
    /// Buttons stay hidden until every main has loaded, and popups then show in the buttons' order.
    bool WaitAllLoadingThenProcess = false;
    bool StartNewEventOneByOne = false;

    // ---- Earning (nvUIEventCenterCommon.Drops.cpp). An action key is "merge_3", "make_0", "order_2"...
    /// Rolls the drops of every playing event. They fly to its button, or with `keep` are put aside unseen.
    void EarnWhereItems(std::string_view actionKey, Vec2 position, bool keep = false);
    void WhereGetItem(std::string_view actionKey, Vec2 position, bool keep) {
        EarnWhereItems(actionKey, position, keep);
    }
    void EarnWhereItemsKeep(std::string_view actionKey) { EarnWhereItems(actionKey, {}, true); }
    Items GetKeepItems() const;
    std::vector<nvUIEvent*> EarnKeepEventItems() const;
    /// Grants the item of a playing event, with a flight.
    void EarnEventItem(Text id, int count, Vec2 position);
    /// Rolls what the playing events, or those named, would drop; grants nothing.
    Items GetExpectedItems(Text actionKey, const std::optional<std::set<std::string>>& onlyEvents = {}) const;
    /// "name:end time" of each event that plays, sorted and joined by ","; nothing until the centre has started.
    std::optional<std::string> GetPlayEventSign() const;
    /// Both do nothing while the item's event has no live main.
    void AddEventItem(const nvItemPtr& item, bool notify);
    void BuyEventItem(const nvItemPtr& item, bool notify);
    nvUIEventMain* FindEventMainByItem(const nvItemPtr& item, int& count);
    /// Scatters an icon a unit and flies each to the target. `done` runs for every one that lands.
    void SetFlyEarnEventItems(const nvUIEventEarnItem& earned, Node* target, Action done, FlySettings settings,
                              Text sound);
    void SetFlyEarnEventItem(Text id, Vec2 position, Node* target, Action done, FlySettings settings, Text sound);

    // ---- Items and reward lists (nvUIEventCenterCommon.Items.cpp)
    static bool IsBoxItem(Text id);
    static bool IsOpenCardPack(Text id) { return id.starts_with(OPEN_CARDPACK_PREFIX); }
    static bool IsCardPack(Text id) { return id.starts_with(CARDPACK_PREFIX) || IsOpenCardPack(id); }
    static std::string ToActualCardPackId(Text id) { return IsOpenCardPack(id) ? id.substr(1) : id; }
    static std::string ToOpenCardPackId(Text id) { return id.starts_with(CARDPACK_PREFIX) ? "o" + id : id; }
    /// What follows the last "/".
    static std::string GetBareItemID(Text id) { return id.substr(id.rfind('/') + 1); }
    bool IsEventItem(Text id) const;
    bool IsBuyItem(Text id) const;
    const nvUIEventItem* GetEventItem(Text id) const;
    std::string GetEventItemType(Text id) const;
    std::string GetEventNameByItem(Text id) const;
    nvItemPtr GetNeedItem(Text event);
    /// Of the events that have been checked, the first whose currency this is.
    std::string GetEventIDByItemID(Text id) const;
    std::string GetEventIDByItem(const nvItemPtr& item) const {
        return item ? GetEventIDByItemID(item->ToString()) : "";
    }
    bool IsPlayEventItem(Text id, bool checkState = false);
    bool IsNotPlayEventItem(Text id, bool checkState = true);
    bool IsNotPlayCardPack(Text id) { return IsCardPack(id) && IsNotPlayEventItem(id, true); }
    Items RemoveNotPlayCardPacks(Items items);

    /// What a reward list gives now. While its event plays, an item tagged "UIE" replaces the plain item before it and
    /// one tagged "UIE+" joins it; "UIPKG" also needs the package on sale. Items of events that are off are dropped.
    Items FilterEventItems(const Items& items, bool checkState = false);
    /// Filters again, and says whether that changed `filtered`.
    bool RefilterEventItems(const Items& source, Items& filtered, bool checkState);
    static bool IsSameFilteredItems(const Items& a, const Items& b) { return a == b; }
    static EventRewards SplitUIERewardItems(const Items& items) { return EventRewards::Split(items); }
    nvItemPtr ResolveUIEReward(const nvItemPtr& base, const nvItemPtr& alternate, bool checkState = true);
    bool IsUIEPlusActive(const nvItemPtr& bonus, bool checkState = true);

    bool IsBuyPackage(Text event);
    void PackageBuyOK(Text event);

    // A box's key is the event's name, "/" and the box's id.
    bool IsEventRewardItem(Text boxKey) { return GetEventRewardItem(boxKey) != nullptr; }
    const CUIEventRewarBox* GetEventRewardItem(Text boxKey);
    /// The fixed items and then the draws. Empty for a box with no row.
    Items GetBoxRewardItems(Text event, Text boxId, bool shuffle);
    /// Of the entries with that id, the first with the smallest count; -1 for none.
    static int PickQuestInvenIndex(const std::vector<nvEncryptItemPtr>& entries, Text id);
    std::vector<nvUIEventLocalPush> GetEventLocalPushes();
    void NotifyItemDisplayHoldChanged() const { OnItemDisplayHoldChanged.Raise(); }
    Event<> OnItemDisplayHoldChanged;

    // ---- Windows and looks (nvUIEventCenterCommon.Windows.cpp)
    Node* GetEventTopCanvas() const;
    Node* GetEventRewardCanvas() const;
    void SetTopMost(Node* node, bool keepWorldPosition) const;
    bool IsItemInfo(Text id);
    /// With an anchor, a box shows its contents in a bubble there. False for an item that no event explains.
    bool OpenEventItemInfo(Text id, Node* anchor = nullptr, const Items& contents = {});
    void CloseEventItemInfo();
    bool OpenEventItemCustomInfo(Text id);
    /// The event whose main tells of an item (a bare id): that of its row when the row has info; for a card pack
    /// without a row, the album's. Empty for none.
    std::string InfoEventOf(Text bare) const;
    /// From the events' shared atlas or a live main's. With `nullCheck`, a name that none holds gives null.
    SpritePtr GetCommonSprite(Text name, bool nullCheck = false) const;
    SpritePtr GetProfileSprite(Text name, bool nullCheck = false) const;
    /// A packaged picture under "/UIEvent/", or null. The answer comes at once.
    static void LoadSprite(const std::any& key, Text path, const SpriteCallback& callback);
    static void LoadSpriteFromJPG(const std::any& key, Text path, const SpriteCallback& callback);
    /// Plays the pattern of a name "[UIEvent/]event/pattern", if that event has one.
    void Vibration(std::string_view name) const;

    // Ceremonies: each grants the items, shows them and then runs `done`.
    virtual void OpenUIEventRewardListCeremony(Text event, const Items& items, Action done = {}, Options options = {});
    virtual void OpenUIEventRewardBoxWithItems(Text event, const nvItemPtr& box, const Items& inside, Action done = {});
    virtual void OpenUIEventRewardListWithBox(Text event, const Items& items, const nvItemPtr& box, const Items& inside,
                                              Action done = {}, Options options = {});
    virtual void OpenUIEventRewardListCeremonyWithPositions(Text event, const Items& items, std::vector<Vec2> positions,
                                                            Action done = {});
    void OpenUIEventRewardCeremony(Text event, const nvItemPtr& item, Action done = {}, Options options = {});
    void OpenUIEventRewardCeremony(Text event, const nvItemPtr& item, Action done, const Action& beforeEnqueue);
    /// These two take the rewards that are shown under a node.
    virtual void OpenUIEventRewarditemFinish(Node* tiles, Action done, bool bypass);
    virtual void OpenUIEventRewardNonPopUp(nvUIEventMain* main, Node* slots, Action done);
    virtual void OpenUIEventRewardWithItems(const Items& items, const std::vector<Vec2>& positions, Action done);

    /// The player's card and made-up rivals' (see `nvUIEventProfileManager`); empty while `IsRanking`.
    virtual std::vector<std::string> GetProfileList(int count);
    virtual void StartLoading(float alpha, float timeOut);
    virtual void StopLoading();
    virtual void LockScreen();
    virtual void UnLockScreen() { StopLoading(); }
    virtual void PlayCommonSound(Text name) { PlaySound("UIEvent/Common/" + name); }

    // ---- What the game supplies
    virtual std::string GetItemName(Text id) { return id; }
    virtual std::optional<nvUIEventItemInfo> GetItemInfo(Text id) { return {}; }
    virtual bool IsGameItem(Text id) { return false; }
    virtual bool IsGameItemInfo(Text id) { return false; }
    /// True for an item that turns into another as it is received.
    virtual bool ResolveInstantDraw(Text id, std::string& drawnId, int& count);
    /// Currency that is granted, but whose icons are still on their way.
    virtual int GetItemDisplayHold(Text event) { return 0; }

    // The order reward box. An entry is named by its index, and found by its id and count if it has moved.
    virtual std::vector<std::pair<std::string, int>> GetQuestInvenCounts(Text prefix) { return {}; }
    virtual bool UseQuestInvenItem(Text id) { return false; }
    virtual std::vector<nvUIEventQuestInvenEntry> GetQuestInvenEntries(Text prefix) { return {}; }
    virtual bool UseQuestInvenItemAt(int index, Text id, int count) { return false; }
    virtual bool SetQuestInvenItemNum(int index, Text id, int count, int newCount) { return false; }
    virtual void NotifyQuestInvenChanged() {}

    virtual std::string GetUserID() { return {}; }
    virtual std::string GetQuestID() { return {}; }
    virtual void SaveGame() {}
    virtual void OnGamePlay() {}
    virtual bool IsRanking() { return false; }
    /// Whether this player may start new events.
    virtual bool IsNormalUser() { return true; }
    virtual void UIEventLog(Text name, LogFields fields) {}
    virtual void StageLog(Text code, int count) {}
    virtual void StageLog(int stage, Text code, int count) {}
    virtual std::string GetUseMark() { return {}; }
    virtual std::string GetUseLog(Text mark) { return {}; }

    virtual nvEncryptDB* GetDB() = 0;
    /// The event's save dictionary, made on first use.
    virtual std::shared_ptr<nvEncryptDictionary> GetEventData(Text event) = 0;
    virtual void PlaySound(Text name, float volume = 1, float gap = -1) = 0;
    virtual SpritePtr GetRewardSprite(Text name) = 0;
    virtual SpritePtr GetSprite(Text name, bool nullCheck = false) = 0;
    /// No other screen is open, so an event may show its popups.
    virtual bool IsOpenEventUI() = 0;
    virtual void SendLog(Text code, Text text) = 0;
    virtual void SendAlbumLog(LogFields fields) = 0;
    virtual int GetIapCount() = 0;
    virtual int GetIapSum() = 0;
    virtual int GetPlayerLevel() = 0;
    virtual nvEncrypt GetCurrency() = 0;
    virtual bool UseCurrency(const nvEncrypt& amount) = 0;
    virtual void OpenCurrencyShop() = 0;
    virtual void OpenItemInfo(Text id, Node* anchor = nullptr, const Items& contents = {}) = 0;
    virtual void OnChangeItem(const nvItemPtr& item) = 0;
    /// Marks one paid purchase of the product as delivered.
    virtual void InAppBuy_Pop(Text productId) = 0;

protected:
    void Start() override;

private:
    /// The screen file's settings and the tables, queues and steps of all concerns: nvUIEventCenterCommon.State.h.
    struct State;
    class Machine;

    Items settleByHook(Text event, bool userRequest, int multiplier);

    nvUIEventCenterSettings m_settings;
    std::unique_ptr<State> m_state;
};
