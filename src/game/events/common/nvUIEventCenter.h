#pragma once

#include "game/events/common/center/nvUIEventCenterCommon.h"
#include "game/rewards/Reward_SQ.h"

struct BonusItemInfo {
    std::string itemName;
    int cost = 0;
};

/// The game's event centre: it binds the timed events to the player, the reward queue and the shell. The operations
/// are explained in the base class.
class nvUIEventCenter : public nvUIEventCenterCommon {
public:
    static void Describe(Schema<nvUIEventCenter>& schema);
    /// Null until the main scene has made it.
    static Ref<nvUIEventCenter> inst();

    /// Null for a card pack, whose look the album chooses.
    SpritePtr GetSpriteOfRewardItem(const nvItemPtr& item);
    SpritePtr GetSpriteOfRewardItem(Text name) { return GetSpriteOfRewardItem(nvItem::Make(name, 1)); }
    /// Where the event's items fly to; null without a button.
    Node* GetEventButtonTransform(Text event);
    /// Null for an empty list.
    static nvItemPtr JSONToItemSafe(const Json& list, int index = 0, bool atLeastOne = false);
    /// The unit by which counters step.
    static nvEncrypt xNum1();
    /// A card pack that its album can tell of now (its odds): shops show an info button on it.
    static bool IsCardPackInfo(Text id);

    // ---- Bonus items: those of the event's column "etc3", priced by the item book
    std::vector<std::string> GetEventBonusItemNameList(Text event);
    std::vector<BonusItemInfo> GetBonusItemInfoList(Text event);
    /// Appends as many of each item as its amount pays for, rounded up.
    static void AddBonusItemsToReward(Items& rewards, const std::vector<int>& amounts,
                                      const std::vector<BonusItemInfo>& infos);
    Items GetExpectedItems_At_StartPopup(Text actionKey);
    Items GetExpectedItems_At_Game_Clear(Text actionKey) { return GetExpectedItems_At_StartPopup(actionKey); }

    // ---- Ceremonies, through the reward queue (nvUIEventCenter.Rewards.cpp)
    void OpenUIEventRewardListCeremony(Text event, const Items& items, Action done = {}, Options options = {}) override;
    void OpenUIEventRewardListWithBox(Text event, const Items& items, const nvItemPtr& box, const Items& inside,
                                      Action done = {}, Options options = {}) override;
    void OpenUIEventRewarditemFinish(Node* tiles, Action done, bool bypass) override;
    void OpenUIEventRewardNonPopUp(nvUIEventMain* main, Node* tiles, Action done) override;
    void OpenUIEventRewardWithItems(const Items& items, const std::vector<Vec2>& positions, Action done) override;
    /// Gives each reward the start of its slot in the options (a zero position leaves it where it is), with that
    /// slot's delay and cue.
    static void ApplyStartPositions(const RewardList& rewards, const Options& options);
    /// The options for a box's slot spread over its contents: the first `boxSlot` slots stay, and each of the
    /// `total - boxSlot` contents starts at the box's slot; only the first of them keeps its cue.
    static Options SpreadBoxSlot(const Options& options, size_t boxSlot, size_t total);

    // ---- The order reward box (nvUIEventCenter.Inventory.cpp)
    std::vector<std::pair<std::string, int>> GetQuestInvenCounts(Text prefix) override;
    bool UseQuestInvenItem(Text id) override;
    std::vector<nvUIEventQuestInvenEntry> GetQuestInvenEntries(Text prefix) override;
    bool UseQuestInvenItemAt(int index, Text id, int count) override;
    bool SetQuestInvenItemNum(int index, Text id, int count, int newCount) override;
    void NotifyQuestInvenChanged() override;

    // ---- The rest of the game
    std::string GetItemName(Text id) override;
    std::optional<nvUIEventItemInfo> GetItemInfo(Text id) override;
    bool IsGameItem(Text id) override;
    bool IsGameItemInfo(Text id) override;
    bool ResolveInstantDraw(Text id, std::string& drawnId, int& count) override;
    int GetItemDisplayHold(Text event) override;
    std::string GetUserID() override;
    std::string GetQuestID() override;
    void SaveGame() override;
    bool IsNormalUser() override;
    void UIEventLog(Text name, LogFields fields) override;
    void StageLog(Text code, int count) override;
    void StageLog(int stage, Text code, int count) override;
    std::string GetUseMark() override;
    std::string GetUseLog(Text mark) override;
    nvEncryptDB* GetDB() override;
    std::shared_ptr<nvEncryptDictionary> GetEventData(Text event) override;
    void PlaySound(Text name, float volume = 1, float gap = -1) override;
    SpritePtr GetRewardSprite(Text name) override { return GetSprite(name); }
    SpritePtr GetSprite(Text name, bool nullCheck = false) override;
    bool IsOpenEventUI() override;
    void SendLog(Text code, Text text) override;
    void SendAlbumLog(LogFields fields) override;
    int GetIapCount() override;
    int GetIapSum() override;
    int GetPlayerLevel() override;
    nvEncrypt GetCurrency() override;
    bool UseCurrency(const nvEncrypt& amount) override;
    void OpenCurrencyShop() override;
    void OpenItemInfo(Text id, Node* anchor = nullptr, const Items& contents = {}) override;
    void OnChangeItem(const nvItemPtr& item) override;
    void InAppBuy_Pop(Text productId) override;

protected:
    void Awake() override;
    void Start() override;

private:
    /// Its children join the main scene's screens, each in its own layer.
    Ref<Node> Layers;
};
