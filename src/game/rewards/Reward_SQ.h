#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "framework/foundation/cells/nvItem.h"

enum class RecieveRewardType { Item, EventItem, Box, CardPack, GameItem };

class Reward_SQ;
using RewardPtr = std::shared_ptr<Reward_SQ>;
using RewardList = std::vector<RewardPtr>;

/// One reward on its way through the reward queue. Positions are in world units, and the zero point means none.
class Reward_SQ {
public:
    Reward_SQ(nvEncrypt id, nvEncrypt count, Vec2 start = {});
    /// One box with these contents.
    Reward_SQ(nvEncrypt id, RewardList inside, Vec2 start = {});
    Reward_SQ(nvEncrypt id, int count, RewardList inside, Vec2 start);
    /// Shares the item's cells, in a record of its own.
    explicit Reward_SQ(const nvItem& source, Vec2 start = {});

    static RewardPtr Make(const std::string& id, int count, Vec2 start = {});
    static RewardPtr MakeBox(const std::string& id, RewardList inside, Vec2 start = {});
    static RewardPtr FromItem(const nvItemPtr& item, Vec2 start = {});
    static RewardList FromItemList(const std::vector<nvItemPtr>& items, Vec2 start = {});
    nvItemPtr ToItem() const { return item; }
    static std::vector<nvItemPtr> ToItemList(const RewardList& rewards);

    std::string assetType() const { return item->xID.AsString(); }
    int amount() const { return item->xNum.AsInt(); }
    /// Turns into another item. The old cells, which may be a table's, are left alone.
    void Become(const std::string& id, int count);

    bool IsBox() const { return recieveRewardType == RecieveRewardType::Box; }
    bool IsCardPack() const { return recieveRewardType == RecieveRewardType::CardPack; }
    bool IsBoxOrCardPack() const { return IsBox() || IsCardPack(); }
    bool HasStartPosition() const { return IsPlace(startPosition); }
    static bool IsPlace(Vec2 position) { return Dot(position, position) >= 1e-10f; }

    static RecieveRewardType GetReceiveRewardType(const nvEncrypt& id);
    /// False for what cannot be shown now, such as the item of an event that is over.
    bool IsValidReward() const;

    std::vector<nvItemPtr> GetDrawnItems() const;
    static std::string ToDrawnString(const std::vector<nvItemPtr>& items);
    /// What a paid reward put into the player's hands: its drawn items, or else itself.
    std::vector<nvItemPtr> GrantedItems() const;

    static RewardList FromJsonArray(const Json& array);
    static Json ToJsonArray(const RewardList& rewards);

    nvItemPtr item;
    RewardList insideRewards;
    RecieveRewardType recieveRewardType = RecieveRewardType::Item;

    // How its tile enters the ceremony. These four are not saved.
    Vec2 startPosition;
    float appearDelay = 0;
    std::function<void()> appearCue;
    float appearCueLead = 0;

    /// Where it came from, such as "quest" or "event:" and the event's name.
    std::string source;
    /// The player already has it; all that is left is to show it.
    bool paid = false;
    /// "id=count,id=count": what the grant gave, when that was something else than the reward itself.
    std::string drawn;
    /// A card pack's name among the packs of its kind, given when it first opens: the album's record of the opening
    /// replays for this pack alone.
    std::string opening;
};
