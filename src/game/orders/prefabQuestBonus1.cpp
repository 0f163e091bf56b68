#include "game/orders/prefabQuestBonus1.h"

#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/nvTransform.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/text/nvInteger.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/player/Player/Player.h"
#include "game/rewards/CardAlbumCalls.h"
#include "game/rewards/RewardQueueManager.h"
#include "game/shell/Main/Main.h"
#include "game/shell/diagnostics/nvAIDebug.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/items/BookTables.h"

REGISTER_COMPONENT(prefabQuestBonus1, Component);
REGISTER_COMPONENT(prefabQuestBonus1Item, Component);

namespace {

using Type = QuestBonus1ItemType;

bool IsItsEventPlaying(const CCapsuleItem& entry) {
    const Ref<nvUIEventCenter> centre = nvUIEventCenter::inst();
    return centre && centre->IsPlayEventItem(entry.xItem.AsString(), true);
}

/// An empty name stands for every event.
bool Matches(const CCapsuleItem& entry, Type type, const std::string& event) {
    if (entry.ItemType != type) return false;
    return event.empty() || nvUIEventCenter::inst()->GetEventNameByItem(entry.xItem.AsString()) == event;
}

auto DisplayRank(const CCapsuleItemPtr& entry) {
    return std::tuple(entry->xTimer.AsLong() != 0, -entry->SortNo, -entry->No);
}

}  // namespace

void prefabQuestBonus1::Describe(Schema<prefabQuestBonus1>& schema) {
    schema.Field("No", &prefabQuestBonus1::No)
        .Field("ItemList", &prefabQuestBonus1::ItemList)
        .Field("ItemPrefab", &prefabQuestBonus1::ItemPrefab);
}

void prefabQuestBonus1::Init(const std::string& keyPrefix) {
    m_sKeyPrefix = keyPrefix;
    xItems = Player::DB2->GetNewEncrypt(Format("{0}QB1_{1}", keyPrefix, No), nvEncryptType::String);
    Hide();
    loadItems();
}

void prefabQuestBonus1::loadItems() {
    m_listCapsuleItem.clear();
    const Json rows = Json::Parse(xItems.AsString());
    for (const Json& row : rows.Items()) {
        AddItem(row[0].AsString(), row[1].AsInt(), row[2].AsLong(), row[3].AsInt(), static_cast<Type>(row[4].AsInt()),
                false);
    }
}

void prefabQuestBonus1::Save() {
    Json rows = Json::Array();
    for (const CCapsuleItemPtr& entry : m_listCapsuleItem) {
        rows.Add(Json::Array({entry->xItem.AsString(), entry->xNum.AsInt(), entry->xTimer.AsLong(), entry->No,
                              static_cast<int>(entry->ItemType)}));
    }
    xItems.SetString(rows.ToString());
}

std::string prefabQuestBonus1::SignKey() const {
    return Format("{0}QB1Evt_{1}", m_sKeyPrefix, No);
}

std::string prefabQuestBonus1::GetEventItemRegistSign() const {
    return Player::DB2->GetString(SignKey());
}

void prefabQuestBonus1::SetEventItemRegistSign(const std::string& sign) {
    Player::DB2->SetString(SignKey(), sign);
}

int prefabQuestBonus1::getRewardSortNo(const std::string& id) {
    if (!nvUIEventCenter::IsCardPack(id)) return GameDataManager::inst()->BookManager->GetRewardSortNo(id);
    const size_t cut = id.rfind('_');
    if (cut == std::string::npos) return -nvInteger::Parse(id);
    return -(10 * nvInteger::Parse(id.substr(0, cut)) + nvInteger::Parse(id.substr(cut + 1)));
}

void prefabQuestBonus1::AddItem(const std::string& id, int count, int64_t endTime, int no, Type type, bool save) {
    if (id.starts_with("scapsule")) return AddCapsule(id, endTime, save);
    m_listCapsuleItem.push_back(std::make_shared<CCapsuleItem>(CCapsuleItem{
        .xItem = nvString(id),
        .xNum = nvInt(count),
        .xTimer = nvLong(endTime),
        .SortNo = getRewardSortNo(id),
        .No = no != 0 ? no : static_cast<int>(m_listCapsuleItem.size()),
        .ItemType = type,
    }));
    if (save) Save();
}

void prefabQuestBonus1::AddCapsule(const std::string& id, int64_t endTime, bool save) {
    Player::inst()->CheckMergeFindFlag(id);
    const auto held = std::ranges::find(m_listCapsuleItem, Type::Capsule, &CCapsuleItem::ItemType);
    CCapsuleItem& capsule =
        held != m_listCapsuleItem.end() ? **held : *m_listCapsuleItem.emplace_back(std::make_shared<CCapsuleItem>());
    capsule.xItem.SetString(id);
    capsule.xNum.SetInt(1);
    capsule.xTimer.SetLong(endTime);
    capsule.SortNo = getRewardSortNo(id);
    capsule.ItemType = Type::Capsule;
    if (save) Save();
}

void prefabQuestBonus1::RemoveItem(const CCapsuleItemPtr& entry) {
    if (std::erase(m_listCapsuleItem, entry) == 0) return;
    if (--m_nVisibleItemCount <= 0) Hide();
    Save();
}

void prefabQuestBonus1::RemoveEventItems(const std::string& event) {
    const auto isExpected = [&](const CCapsuleItemPtr& entry) { return Matches(*entry, Type::UIEventItem, event); };
    if (std::erase_if(m_listCapsuleItem, isExpected) > 0) Save();
}

bool prefabQuestBonus1::SupriseCapsule() const {
    return std::ranges::count(m_listCapsuleItem, Type::Capsule, &CCapsuleItem::ItemType) > 0;
}

bool prefabQuestBonus1::HasEventBonus(const std::string& event) const {
    return std::ranges::any_of(
        m_listCapsuleItem, [&](const CCapsuleItemPtr& entry) { return Matches(*entry, Type::UIEventBonus, event); });
}

void prefabQuestBonus1::Hide() {
    nvTransform::AllHideChilds(ItemList);
    SetActive(false);
}

void prefabQuestBonus1::Refresh() {
    Hide();
    std::ranges::stable_sort(m_listCapsuleItem, {}, DisplayRank);
    m_nVisibleItemCount = 0;
    for (const CCapsuleItemPtr& entry : m_listCapsuleItem) {
        if (entry->IsOfEvent() && !IsItsEventPlaying(*entry)) {
            nvAIDebug::Log("UIEProb", "not shown (IsPlayEventItem=false): " + entry->xItem.AsString());
            continue;
        }
        nvTransform::GetOrNewComponent<prefabQuestBonus1Item>(ItemList, m_nVisibleItemCount++, ItemPrefab)
            ->Set(this, entry);
    }
    SetActive(m_nVisibleItemCount > 0);
}

void prefabQuestBonus1::RewardItem() {
    float delay = 0;
    for (const CCapsuleItemPtr& entry : std::exchange(m_listCapsuleItem, {})) {
        PayEntry(*entry, delay);
        delay += 0.05f;
    }
    Save();
    Hide();
}

void prefabQuestBonus1::PayEntry(const CCapsuleItem& entry, float delay) {
    const std::string id = entry.xItem.AsString();
    const Vec2 from = entry.Position ? entry.Position->Position() : Position();
    if (entry.IsOfEvent()) {
        PayEventEntry(entry, from, delay);
    } else if (entry.ItemType == Type::SeasonItem) {
        Board().EventMerge_AddItem(id, from, entry.xNum.AsInt());
    } else if (entry.ItemType == Type::Capsule) {
        Player::inst()->CheckMergeFlag("make", id);
        Board().AddItemEffect(Main::GetRandItem(id), from, delay);
    } else {
        Board().AddItemEffect(id, from, delay);
    }
}

void prefabQuestBonus1::PayEventEntry(const CCapsuleItem& entry, Vec2 from, float delay) {
    const std::string id = entry.xItem.AsString();
    const int count = entry.xNum.AsInt();
    if (!IsItsEventPlaying(entry)) return nvAIDebug::Log("UIEProb", "not paid (the event is not running): " + id);
    if (!nvUIEventCenter::IsCardPack(id)) return nvUIEventCenter::inst()->EarnEventItem(id, count, from);

    nvAIDebug::Log("UIEProb", Format("paid (card pack to xQInven): {0} x{1}", id, count));
    for (int n = 0; n < count; ++n) Board().AddItemEffect(id, from, delay);
    const std::string source = entry.ItemType == Type::UIEventBonus ? "orderbonus" : "order";
    CardAlbumCalls::RecordPackGain(id, source, count);
}

void prefabQuestBonus1Item::Describe(Schema<prefabQuestBonus1Item>& schema) {
    schema.Field("ItemImage", &prefabQuestBonus1Item::ItemImage)
        .Field("NumText", &prefabQuestBonus1Item::NumText)
        .Field("TimerGroup", &prefabQuestBonus1Item::TimerGroup)
        .Field("TimerText", &prefabQuestBonus1Item::TimerText)
        .Handler("OnClickOpenCollection", &prefabQuestBonus1Item::OnClickOpenCollection);
}

void prefabQuestBonus1Item::Set(prefabQuestBonus1* strip, CCapsuleItemPtr entry) {
    m_parent = strip;
    m_cItem = std::move(entry);
    m_cItem->Position = GetNode();
    SetActive(true);

    const std::string id = m_cItem->xItem.AsString();
    const Ref<nvUIEventCenter> centre = nvUIEventCenter::inst();
    ItemImage->SetSprite(centre ? centre->GetSprite(id) : Main::GetSprite(id));
    NumText->SetActive(m_cItem->xNum.AsInt() > 1);
    NumText->SetText(m_cItem->xNum.AsString());
    TimerGroup->SetActive(m_cItem->xTimer.AsLong() != 0);
    RestartCountdown();
}

void prefabQuestBonus1Item::RestartCountdown() {
    m_corTimer.Stop();
    if (m_cItem && m_cItem->xTimer.AsLong() != 0) m_corTimer = StartRoutine(CountDown());
}

Routine prefabQuestBonus1Item::CountDown() {
    int64_t left = 0;
    do {
        left = std::max<int64_t>(m_cItem->xTimer.AsLong() - nvDateTime::GetUnixTimestampUtc(), 0);
        TimerText->SetText(nvDateTime::SecToTime(static_cast<double>(left)));
        co_await RealSeconds(1);
    } while (left > 0);
    m_parent->RemoveItem(m_cItem);
    SetActive(false);
}

void prefabQuestBonus1Item::OnClickOpenCollection() {
    nvUIEventCenter::inst()->OpenItemInfo(m_cItem->xItem.AsString());
}
