#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/cells/nvEncrypt.h"
#include "game/orders/BarTile.h"

class Image;
class Label;

/// The numbers are saved.
enum class QuestBonus1ItemType {
    None = 0,
    Capsule = 1,
    ItemBox = 2,
    Item = 3,
    SeasonItem = 11,
    UIEventItem = 12,
    UIEventBonus = 13,
};

/// One extra reward of an order.
struct CCapsuleItem {
    bool IsOfEvent() const {
        return ItemType == QuestBonus1ItemType::UIEventItem || ItemType == QuestBonus1ItemType::UIEventBonus;
    }

    nvString xItem;
    nvInt xNum;
    /// When it vanishes, in UTC seconds; 0 for never.
    nvLong xTimer;
    int SortNo = 0, No = 0;
    /// The widget that shows it.
    Ref<Node> Position;
    QuestBonus1ItemType ItemType = QuestBonus1ItemType::None;
};
using CCapsuleItemPtr = std::shared_ptr<CCapsuleItem>;

/// The strip of extra rewards that are paid with an order: a capsule, gifts, and the items of running events. It is
/// saved by its number, and so stays with its row.
class prefabQuestBonus1 : public BarTile {
public:
    static void Describe(Schema<prefabQuestBonus1>& schema);

    /// Loads the strip of the board whose saved keys have this prefix, and hides it.
    void Init(const std::string& keyPrefix);
    /// The end time is in UTC seconds. Neither of these two redraws.
    void AddItem(const std::string& id, int count, int64_t endTime, int no, QuestBonus1ItemType type, bool save);
    /// Replaces the capsule that the strip holds.
    void AddCapsule(const std::string& id, int64_t endTime, bool save);
    void RemoveItem(const CCapsuleItemPtr& entry);
    /// Removes what was expected of that event, or of all events.
    void RemoveEventItems(const std::string& event = {});
    void Refresh();
    /// Pays every entry and empties the strip.
    void RewardItem();
    void Save();

    bool SupriseCapsule() const;
    /// Whether it holds a gift of that event's order bonus, or of any.
    bool HasEventBonus(const std::string& event = {}) const;
    const std::vector<CCapsuleItemPtr>& Entries() const { return m_listCapsuleItem; }

    /// The order's id, "|", and the events whose items were added for it.
    std::string GetEventItemRegistSign() const;
    void SetEventItemRegistSign(const std::string& sign);

    static int getRewardSortNo(const std::string& id);

    int No = 0;

private:
    std::string SignKey() const;
    void loadItems();
    void PayEntry(const CCapsuleItem& entry, float delay);
    void PayEventEntry(const CCapsuleItem& entry, Vec2 from, float delay);
    void Hide();

    Ref<Node> ItemList, ItemPrefab;

    std::vector<CCapsuleItemPtr> m_listCapsuleItem;
    nvEncrypt xItems;
    int m_nVisibleItemCount = 0;
    std::string m_sKeyPrefix;
};

/// Shows one entry of a bonus strip, and removes it when its time is up.
class prefabQuestBonus1Item : public Component {
public:
    static void Describe(Schema<prefabQuestBonus1Item>& schema);

    void Set(prefabQuestBonus1* strip, CCapsuleItemPtr entry);

private:
    void OnEnable() override { RestartCountdown(); }
    void RestartCountdown();
    Routine CountDown();
    void OnClickOpenCollection();

    Ref<Image> ItemImage;
    Ref<Label> NumText, TimerText;
    Ref<Node> TimerGroup;

    Ref<prefabQuestBonus1> m_parent;
    CCapsuleItemPtr m_cItem;
    RoutineHandle m_corTimer;
};
