#pragma once

#include <any>
#include <optional>
#include <set>

#include "engine/scene/Component.h"
#include "framework/foundation/cells/nvItem.h"

class nvEncryptDictionary;
class nvUIEventMain;
struct RewardCeremonyOptions;
struct Sprite;

enum class nvUIEventState { None = 0, Play = 5 };
std::string NameOf(nvUIEventState state);

struct nvUIEvent {
    bool IsPlay() const { return State == nvUIEventState::Play; }
    int GetItemNum() const;

    nvUIEventState State = nvUIEventState::None;
    nvEncrypt xLv;
};

struct nvUIEventLocalPush {
    std::string Id, TitleKey, BodyKey;
    int64_t Timestamp = 0;
};

class nvUIEventCenter : public Component {
public:
    static Ref<nvUIEventCenter> inst();
    bool IsNotPlayEventItem(const std::string& itemId);
    std::vector<nvUIEventLocalPush> GetEventLocalPushes();

    // ---- Named calls. A call that is missing, or that fails, answers nothing.
    using NamedCall = std::function<std::any(const std::vector<std::any>&)>;
    void AddCall(const std::string& key, NamedCall call);
    void RemoveCall(const std::string& key);
    std::any Call(const std::string& key, const std::vector<std::any>& arguments = {});

    // ---- Items
    static bool IsBoxItem(const std::string& id);
    static bool IsOpenCardPack(const std::string& id) { return id.starts_with("ocapack"); }
    static std::string ToActualCardPackId(const std::string& id) { return IsOpenCardPack(id) ? id.substr(1) : id; }
    bool IsEventItem(const std::string& id);
    bool IsGameItem(const std::string& id);
    bool IsGameItemInfo(const std::string& id);
    /// Empty for none.
    std::string GetEventNameByItem(const std::string& id);
    std::string GetEventIDByItemID(const std::string& id);
    bool IsPlayEvent(const std::string& eventName, bool checkState);
    void EarnWhereItems(const std::string& place, Vec2 position, bool keep);
    std::vector<nvItemPtr> GetKeepItems();
    void RefreshItem(const std::string& eventName);
    void NotifyItemDisplayHoldChanged();
    void BuyEventItem(const nvItemPtr& item, bool notify);
    void OnChangeItem(const nvItemPtr& item);
    bool IsEventRewardItem(const std::string& boxKey);
    /// Empty for a box with no row.
    std::vector<nvItemPtr> GetBoxRewardItems(const std::string& eventName, const std::string& boxId, bool shuffle);
    bool ResolveInstantDraw(const std::string& id, std::string& drawnId, int& count);

    // ---- What the order bar asks
    static bool IsCardPack(const std::string& id) { return id.starts_with("capack") || IsOpenCardPack(id); }
    static std::string ToOpenCardPackId(const std::string& id) { return id.starts_with("capack") ? "o" + id : id; }
    /// Of the entries with that id, the first with the smallest count; -1 for none.
    static int PickQuestInvenIndex(const std::vector<nvEncryptItemPtr>& entries, const std::string& id);
    bool IsEventOn(const std::string& eventName);
    /// Null for an event that is not defined.
    nvUIEvent* GetEvent(const std::string& eventName);
    nvUIEventMain* GetEventMain(const std::string& eventName);
    std::shared_ptr<nvEncryptDictionary> GetEventData(const std::string& eventName);
    bool IsPlayEventItem(const std::string& id, bool checkState);
    bool IsSurelyEndedEvent(const std::string& eventName, int64_t endTime);
    /// "name:end time" of each event that plays, sorted and joined by ","; nothing until the events are loaded.
    std::optional<std::string> GetPlayEventSign();
    std::vector<nvItemPtr> GetExpectedItems(const std::string& actionKey, const std::set<std::string>& onlyEvents);
    void EarnEventItem(const std::string& id, int count, Vec2 position);
    nvItemPtr ResolveUIEReward(const nvItemPtr& base, const nvItemPtr& alternate, bool checkState = true);
    bool IsUIEPlusActive(const nvItemPtr& bonus, bool checkState = true);
    std::vector<nvItemPtr> SettleEndedEvent(const std::string& eventName);
    std::vector<nvItemPtr> SettleEventItemsNow(const std::string& eventName, int multiplier);
    void OpenUIEventRewardCeremony(const std::string& eventName, const nvItemPtr& item, std::function<void()> done,
                                   std::shared_ptr<RewardCeremonyOptions> options);
    void OpenItemInfo(const std::string& id);

    // ---- Looks and sounds
    Node* GetEventButtonTransform(const std::string& eventId);
    std::shared_ptr<const Sprite> GetSprite(const std::string& name, bool nullCheck = false);
    std::shared_ptr<const Sprite> GetRewardSprite(const std::string& name);
    std::shared_ptr<const Sprite> GetSpriteOfRewardItem(const std::string& name);
    void PlaySound(const std::string& name);
};
