#include "game/events/common/nvUIEventCenter.h"
#include "framework/foundation/containers/nvEncryptItemList.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/orders/mgQuestReward.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

namespace {

nvEncryptItemList* Inventory() {
    return Player::inst() ? Player::inst()->xQInven.get() : nullptr;
}

/// The entry at `index` if it still is that one, or else the first that is.
int FindEntry(const nvEncryptItemList& list, int index, const std::string& id, int count) {
    const auto is = [&](int at) {
        return at >= 0 && at < list.Count() && list[at]->xID.AsString() == id && list[at]->xNum.AsInt() == count;
    };
    if (is(index)) return index;
    for (int at = 0; at < list.Count(); ++at) {
        if (is(at)) return at;
    }
    return -1;
}

void RemoveEntry(nvEncryptItemList& list, int index) {
    list.Remove(index);
    list.Invoke();
    if (!list.empty() || !Main::inst()) return;
    const Ref<uiMerge> board = Main::MergeUI();
    if (board && board->QuestReward && board->QuestReward->ActiveSelf()) {
        board->QuestReward->GetNode()->SetActive(false);
        board->AutoAlignQuest(false);
    }
}

}  // namespace

std::vector<std::pair<std::string, int>> nvUIEventCenter::GetQuestInvenCounts(Text prefix) {
    std::vector<std::pair<std::string, int>> counts;
    const nvEncryptItemList* list = Inventory();
    if (!list || prefix.empty()) return counts;
    for (const nvEncryptItemPtr& entry : *list) {
        const std::string id = entry->xID.AsString();
        if (!id.starts_with(prefix)) continue;
        const auto found = std::ranges::find(counts, id, &std::pair<std::string, int>::first);
        if (found == counts.end()) {
            counts.emplace_back(id, 1);
        } else {
            ++found->second;
        }
    }
    return counts;
}

bool nvUIEventCenter::UseQuestInvenItem(Text id) {
    nvEncryptItemList* list = Inventory();
    const int index = list && !id.empty() ? PickQuestInvenIndex(*list, id) : -1;
    if (index < 0) return false;
    RemoveEntry(*list, index);
    return true;
}

std::vector<nvUIEventQuestInvenEntry> nvUIEventCenter::GetQuestInvenEntries(Text prefix) {
    std::vector<nvUIEventQuestInvenEntry> entries;
    const nvEncryptItemList* list = Inventory();
    if (!list || prefix.empty()) return entries;
    for (int index = 0; index < list->Count(); ++index) {
        const std::string id = (*list)[index]->xID.AsString();
        if (id.starts_with(prefix)) entries.push_back({index, id, (*list)[index]->xNum.AsInt()});
    }
    return entries;
}

bool nvUIEventCenter::UseQuestInvenItemAt(int index, Text id, int count) {
    nvEncryptItemList* list = Inventory();
    const int at = list && !id.empty() ? FindEntry(*list, index, id, count) : -1;
    if (at < 0) return false;
    RemoveEntry(*list, at);
    return true;
}

bool nvUIEventCenter::SetQuestInvenItemNum(int index, Text id, int count, int newCount) {
    nvEncryptItemList* list = Inventory();
    const int at = list && !id.empty() ? FindEntry(*list, index, id, count) : -1;
    if (at < 0) return false;
    nvEncryptItemPtr entry = list->Remove(at);
    entry->xNum.SetInt(newCount);
    list->insert(list->begin() + at, entry);
    list->SetChanged();
    list->Save();
    return true;
}

void nvUIEventCenter::NotifyQuestInvenChanged() {
    if (const nvEncryptItemList* list = Inventory()) list->Invoke();
}
