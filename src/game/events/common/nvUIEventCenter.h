#pragma once

#include <any>
#include "engine/scene/Component.h"
#include "framework/foundation/cells/nvItem.h"

struct Sprite;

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
    void BuyEventItem(const nvItemPtr& item, bool notify);
    void OnChangeItem(const nvItemPtr& item);
    bool IsEventRewardItem(const std::string& boxKey);
    /// Empty for a box with no row.
    std::vector<nvItemPtr> GetBoxRewardItems(const std::string& eventName, const std::string& boxId, bool shuffle);
    bool ResolveInstantDraw(const std::string& id, std::string& drawnId, int& count);

    // ---- Looks and sounds
    Node* GetEventButtonTransform(const std::string& eventId);
    std::shared_ptr<const Sprite> GetSprite(const std::string& name, bool nullCheck = false);
    std::shared_ptr<const Sprite> GetRewardSprite(const std::string& name);
    std::shared_ptr<const Sprite> GetSpriteOfRewardItem(const std::string& name);
    void PlaySound(const std::string& name);
};
