#include "engine/core/Strings.h"
#include "framework/foundation/codecs/StringExtensions.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/server/nvRivetMng.h"
#include "game/events/common/center/nvUIEventCenterCommon.Machine.h"
#include "game/events/common/nvUIEventMain.h"
#include "game/tables/TableRow.h"

namespace {

constexpr const char* kCardAlbumEvent = "CardAlbum";

/// The tokens of an item's attribute, parted by commas, semicolons, spaces or tabs, in any case.
bool HasToken(const nvItem& item, std::string_view token) {
    const std::string_view attribute = item.xAttr.Text();
    size_t start = 0;
    while (start <= attribute.size()) {
        const size_t end = std::min(attribute.find_first_of(",; \t", start), attribute.size());
        if (Strings::EqualsIgnoreCase(attribute.substr(start, end - start), token)) return true;
        start = end + 1;
    }
    return false;
}

bool IsPlus(const nvItem& item) {
    return HasToken(item, "UIE+");
}

bool IsAlternate(const nvItem& item) {
    return !IsPlus(item) && HasToken(item, "UIE");
}

bool HasId(const nvItemPtr& item) {
    return item && !item->xID.Text().empty();
}

}  // namespace

// ---- Identity

bool nvUIEventCenterCommon::IsBoxItem(Text id) {
    return StringExtensions::StartsWithIgnoreCase(id, BOX_PREFIX) ||
           StringExtensions::StartsWithIgnoreCase(id, GIFTBOX_PREFIX);
}

bool nvUIEventCenterCommon::IsEventItem(Text id) const {
    return !id.empty() && (m_state->EventItems.contains(id) || m_state->ItemManager.IsEventItem(id));
}

bool nvUIEventCenterCommon::IsBuyItem(Text id) const {
    return m_state->ItemManager.IsBuyItem(id);
}

const nvUIEventItem* nvUIEventCenterCommon::GetEventItem(Text id) const {
    return m_state->ItemManager.GetEventItem(id);
}

std::string nvUIEventCenterCommon::GetEventItemType(Text id) const {
    return m_state->ItemManager.GetItemType(id);
}

std::string nvUIEventCenterCommon::GetEventNameByItem(Text id) const {
    if (id.empty()) return {};
    std::string event = m_state->ItemManager.GetEventName(id);
    if (event.empty() && IsOpenCardPack(id)) event = m_state->ItemManager.GetEventName(ToActualCardPackId(id));
    if (event.empty() && m_state->Definitions) event = m_state->Definitions->GetEventNameByNeedItem(id);
    // A card pack with no item row of its own is the card album's, as its packs in orders and packages are.
    if (event.empty() && IsCardPack(id) && m_state->Examined.contains(kCardAlbumEvent)) event = kCardAlbumEvent;
    return event;
}

nvItemPtr nvUIEventCenterCommon::GetNeedItem(Text event) {
    const nvUIEvent* definition = GetEvent(event);
    return definition ? definition->xNeedItem : nullptr;
}

std::string nvUIEventCenterCommon::GetEventIDByItemID(Text id) const {
    for (const auto& [name, definition] : m_state->Examined) {
        if (definition->GetItem() == id) return definition->xID.AsString();
    }
    return {};
}

bool nvUIEventCenterCommon::IsPlayEventItem(Text id, bool checkState) {
    if (!IsEventItem(id) && !IsCardPack(id)) return false;
    const std::string event = GetEventNameByItem(id);
    return !event.empty() && IsPlayEvent(event, checkState);
}

bool nvUIEventCenterCommon::IsNotPlayEventItem(Text id, bool checkState) {
    if (id.empty()) return false;
    const std::string event = GetEventNameByItem(id);
    if (event.empty()) return IsEventItem(id);
    return !IsPlayEvent(event, checkState);
}

nvUIEventCenterCommon::Items nvUIEventCenterCommon::RemoveNotPlayCardPacks(Items items) {
    const auto off = [this](const nvItemPtr& item) { return item && IsNotPlayCardPack(item->ToString()); };
    if (std::ranges::none_of(items, off)) return items;
    std::erase_if(items, off);
    return items;
}

// ---- Filtering

nvUIEventCenterCommon::Items nvUIEventCenterCommon::FilterEventItems(const Items& items, bool checkState) {
    bool related = false, anyBuy = false;
    for (const nvItemPtr& item : items) {
        if (!HasId(item) || HasToken(*item, "UIE") || HasToken(*item, "UIE+") || HasToken(*item, "UIPKG") ||
            !GetEventNameByItem(item->xID.AsString()).empty()) {
            related = true;
        }
        if (HasId(item) && IsBuyItem(item->xID.AsString())) anyBuy = true;
        if (related && anyBuy) break;
    }
    if (!related) return items;

    const auto visible = [&](const std::string& id, const std::string& event) {
        const nvUIEventItem* row = GetEventItem(id);
        return IsPlayEvent(event, checkState) && (!row || row->IsBuy);
    };
    Items result;
    nvItemPtr anchor, alternate;
    bool anchorShown = false;
    Items extras;
    const auto flush = [&] {
        if (alternate) {
            result.push_back(alternate);
        } else if (anchor && anchorShown) {
            result.push_back(anchor);
        }
        std::ranges::copy(extras, std::back_inserter(result));
        anchor = alternate = nullptr;
        anchorShown = false;
        extras.clear();
    };
    for (const nvItemPtr& item : items) {
        if (!HasId(item)) continue;
        const std::string id = item->xID.AsString();
        const std::string event = GetEventNameByItem(id);
        const bool plus = IsPlus(*item), alt = IsAlternate(*item), plain = !plus && !alt;
        bool shown = true;
        if (HasToken(*item, "UIPKG")) {
            const bool sale = !event.empty() && IsBuyPackage(event);
            if (!plain && !sale) continue;
            shown = sale;
        }
        if (plain) {
            flush();
            anchor = item;
            anchorShown = shown && (event.empty() || visible(id, event));
        } else if (alt) {
            if (IsBuyItem(id) ? IsPlayEvent(event, checkState) : anyBuy) alternate = item;
        } else if (!event.empty() && visible(id, event)) {
            extras.push_back(item);
        }
    }
    flush();
    return result;
}

bool nvUIEventCenterCommon::RefilterEventItems(const Items& source, Items& filtered, bool checkState) {
    Items again = FilterEventItems(source, checkState);
    if (IsSameFilteredItems(again, filtered)) return false;
    filtered = std::move(again);
    return true;
}

nvItemPtr nvUIEventCenterCommon::ResolveUIEReward(const nvItemPtr& base, const nvItemPtr& alternate, bool checkState) {
    return HasId(alternate) && IsPlayEventItem(alternate->xID.AsString(), checkState) ? alternate : base;
}

bool nvUIEventCenterCommon::IsUIEPlusActive(const nvItemPtr& bonus, bool checkState) {
    return HasId(bonus) && IsPlayEventItem(bonus->xID.AsString(), checkState);
}

// ---- Packages

bool nvUIEventCenterCommon::IsBuyPackage(Text event) {
    nvUIEvent* definition = GetEvent(event);
    if (!definition) return false;
    if (const int hours = definition->xPackWeek.AsInt(); hours > 0) {
        if (definition->GetTimer() >= nvDateTime::GetUnixTimeStamp(static_cast<int64_t>(hours) * 3600)) return false;
    }
    const nvUIEventHook* hook = nvUIEventHooks::TryGet(event);
    if (!hook || !hook->CanBuyPackage) return true;
    try {
        return hook->CanBuyPackage(Machine::MakeHookContext(*this, event, definition));
    } catch (const std::exception& fault) {
        Log::Warning("[nvUIEventCenter] The hook CanBuyPackage of {} failed: {}", event, fault.what());
    } catch (...) {
        Log::Warning("[nvUIEventCenter] The hook CanBuyPackage of {} failed", event);
    }
    return true;
}

void nvUIEventCenterCommon::PackageBuyOK(Text event) {
    const auto data = GetEventData(event);
    data->Add(EventKey::TotalPackages, 1);
    data->Add(EventKey::RunPackages, 1);
}

// ---- Boxes

const CUIEventRewarBox* nvUIEventCenterCommon::GetEventRewardItem(Text boxKey) {
    State& s = *m_state;
    if (!s.BoxManager) {
        s.BoxManager = std::make_unique<CUIEventRewardBoxManager>(TableRow::Take(CUIEventRewardBoxManager::kTable));
    }
    return s.BoxManager->GetRewardItem(boxKey);
}

nvUIEventCenterCommon::Items nvUIEventCenterCommon::GetBoxRewardItems(Text event, Text boxId, bool shuffle) {
    const CUIEventRewarBox* box = GetEventRewardItem(event + "/" + boxId);
    if (!box) {
        // The ceremony still shows it, empty, so that what it came with is paid; the table lacks a row.
        Log::Error("[nvUIEventCenter] The box {} of the event {} has no row in {}, and opens empty", boxId, event,
                   CUIEventRewardBoxManager::kTable);
        return {};
    }
    Items fixed = RemoveNotPlayCardPacks(box->xItems);
    const std::string table = box->GetLinkRate();
    return nvRivetMng::inst()->GetProbabilityItemList(std::move(fixed), table, box->DrawLevel(),
                                                      table.empty() ? 0 : box->xNum.AsInt(), shuffle);
}

int nvUIEventCenterCommon::PickQuestInvenIndex(const std::vector<nvEncryptItemPtr>& entries, Text id) {
    if (id.empty()) return -1;
    int best = -1;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const nvEncryptItemPtr& entry = entries[i];
        if (!entry || entry->xID.AsString() != id) continue;
        if (best < 0 || entry->xNum.AsInt() < entries[best]->xNum.AsInt()) best = i;
    }
    return best;
}

std::vector<nvUIEventLocalPush> nvUIEventCenterCommon::GetEventLocalPushes() {
    std::vector<nvUIEventLocalPush> pushes;
    for (const auto& [event, hook] : nvUIEventHooks::All()) {
        if (!hook.GetLocalPushes || !IsEventOn(event)) continue;
        try {
            std::ranges::copy(hook.GetLocalPushes(Machine::MakeHookContext(*this, event, GetEvent(event))),
                              std::back_inserter(pushes));
        } catch (const std::exception& fault) {
            Log::Warning("[nvUIEventCenter] The hook GetLocalPushes of {} failed: {}", event, fault.what());
        } catch (...) {
            Log::Warning("[nvUIEventCenter] The hook GetLocalPushes of {} failed", event);
        }
    }
    return pushes;
}
