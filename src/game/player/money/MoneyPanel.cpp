#include "game/player/money/MoneyPanel.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/scene/Schema.h"
#include "framework/online/server/nvRivetMng.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/orders/mgQuestReward.h"
#include "game/player/ItemEnergy.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyCookie.h"
#include "game/player/money/MoneyDiamond.h"
#include "game/player/money/MoneyEnergy.h"
#include "game/player/money/MoneyEventEnergy.h"
#include "game/player/money/MoneyGold.h"
#include "game/player/money/btnInventory.h"
#include "game/player/money/btnUIEventItem.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/items/RewardTables.h"

REGISTER_COMPONENT(MoneyPanel, Component);

namespace {

using GrantResult = MoneyPanel::GrantResult;

bool IsEventItem(const std::string& item) {
    return nvUIEventCenter::inst() && nvUIEventCenter::inst()->IsEventItem(item);
}

/// Says whether it is an item of the merge event, and if so counts it unless it is paid.
bool CountMergeEventItem(const nvItem& item, int multiplier, bool paid) {
    if (!item.EqualAttr("S")) return false;
    if (!paid) Player::inst()->xEventMerge->Add("__" + item.ToString(), item.xNum.AsInt() * multiplier);
    return true;
}

void ReportUnroutable(const std::string& item, int count) {
    // The screens that sell these grant them.
    for (const char* service : {"getall", "booster7", "booster30"}) {
        if (Strings::Contains(item, service)) return;
    }
    nvRivetMng::inst()->SendLog("NoItem", Format("{0}={1}", item, count));
}

void addGranted(std::vector<nvItemPtr>& listGranted, const std::string& sItem, int nNum) {
    if (!listGranted.empty() && listGranted.back()->xID.Text() == sItem) {
        listGranted.back()->xNum.AddInt(nNum);
    } else {
        listGranted.push_back(nvItem::Make(sItem, nNum));
    }
}

// Each of these grants one kind of reward, and records what it gave.

void GrantEventItem(std::vector<nvItemPtr>& granted, const std::string& item, int amount) {
    const auto events = nvUIEventCenter::inst();
    events->BuyEventItem(nvItem::Make(item, amount), false);
    events->RefreshItem(events->GetEventNameByItem(item));
    addGranted(granted, item, amount);
}

/// Gives how many pieces that came to.
int GrantPieces(std::vector<nvItemPtr>& granted, const std::string& item, int units) {
    int total = 0;
    for (int unit = 0; unit < units; ++unit) {
        int count = 1;
        const std::string drawn = GameDataManager::inst()->ChestItemManager->ResolveInstantDraw(item, count);
        count = std::max(count, 1);
        for (int piece = 0; piece < count; ++piece) mgQuestReward::QInven_Add(drawn, false);
        addGranted(granted, drawn, count);
        total += count;
    }
    return total;
}

void GrantCurrency(std::vector<nvItemPtr>& granted, const std::string& item, std::string_view key, int amount) {
    Player& player = *Player::inst();
    if (key == RewardHold::KEY_DIAMOND) player.AddDiamond(amount, false);
    if (key == RewardHold::KEY_GOLD) player.AddGold(amount, false);
    if (key == RewardHold::KEY_COOKIE) player.AddCookie(amount, false);
    if (key == RewardHold::KEY_ENERGY) player.Energy->AddEnergy(amount, false);
    if (key == RewardHold::KEY_EVENT_ENERGY) player.EventEnergy->AddEnergy(amount, false);
    addGranted(granted, item, amount);
}

/// Null when the panel has none that shows.
MoneyCounter* CounterOf(const MoneyPanel& panel, std::string_view key) {
    if (key == RewardHold::KEY_DIAMOND) return panel.Diamond;
    if (key == RewardHold::KEY_GOLD) return panel.Gold;
    if (key == RewardHold::KEY_ENERGY) return panel.Energy;
    if (key == RewardHold::KEY_EVENT_ENERGY) return panel.EventEnergy;
    return key == RewardHold::KEY_COOKIE && panel.Cookie && panel.Cookie->ActiveSelf() ? panel.Cookie.Get() : nullptr;
}

}  // namespace

void MoneyPanel::GrantResult::Merge(const GrantResult& other) {
    listGranted.insert(listGranted.end(), other.listGranted.begin(), other.listGranted.end());
    listHold.insert(listHold.end(), other.listHold.begin(), other.listHold.end());
}

void MoneyPanel::Describe(Schema<MoneyPanel>& schema) {
    schema.Optional("EventEnergy", &MoneyPanel::EventEnergy)
        .Optional("Energy", &MoneyPanel::Energy)
        .Optional("Gold", &MoneyPanel::Gold)
        .Optional("Diamond", &MoneyPanel::Diamond)
        .Optional("Cookie", &MoneyPanel::Cookie)
        .Optional("Inventory", &MoneyPanel::Inventory)
        .Optional("UIEventItem", &MoneyPanel::UIEventItem);
}

// ---- Showing

void MoneyPanel::Add(const std::string& sItem, int nNum, Vec2 vec3Pos, int nMultiply, bool bPaid) {
    const bool eventItem = IsEventItem(sItem);
    const std::string key = RewardHold::KeyOf(sItem);
    if (key.empty() && !eventItem) return ReportUnroutable(sItem, nNum * nMultiply);

    ItemButton* button = nullptr;
    if (eventItem) button = UIEventItem;
    if (key == RewardHold::KEY_INVEN) button = Inventory;

    if (button) {
        const auto onLanding = [panel = Ref(this)](bool last) { return !panel || panel->OnCallBackItem(last); };
        button->AddItem(vec3Pos, Format("{0}={1}", sItem, nNum), onLanding, nMultiply, bPaid);
    } else if (MoneyCounter* counter = CounterOf(*this, key)) {
        if (nNum * nMultiply >= 1) counter->Add(vec3Pos, nNum * nMultiply, 1, bPaid);
    } else {
        if (!bPaid) Grant(sItem, nNum, nMultiply);
        RewardHold::NotifyChanged();  // The counters of other panels catch up.
    }
}

void MoneyPanel::Add(const nvItemPtr& xItem, Vec2 vec3Pos, int nMultiply, bool bPaid) {
    if (!xItem || CountMergeEventItem(*xItem, nMultiply, bPaid)) return;
    Add(xItem->ToString(), xItem->xNum.AsInt(), vec3Pos, nMultiply, bPaid);
}

int MoneyPanel::Ready(const nvItemPtr& xItem, int most) {
    if (!xItem || IsEventItem(xItem->ToString())) return 0;
    MoneyCounter* counter = CounterOf(*this, RewardHold::KeyOf(xItem->ToString()));
    return counter ? counter->Ready(xItem->xNum.AsInt(), most) : 0;
}

void MoneyPanel::HideNumbers() {
    const auto hide = [](MoneyCounter* counter) {
        if (counter) counter->HideNumbers();
    };
    hide(EventEnergy.Get());
    hide(Energy.Get());
    hide(Gold.Get());
    hide(Diamond.Get());
    hide(Cookie.Get());
}

void MoneyPanel::AddPaid(const GrantResult& cGrant, Vec2 vec3Pos) {
    const RewardHold::Batch handOver;
    for (const nvItemPtr& item : cGrant.listGranted) Add(item, vec3Pos, 1, true);
    RewardHold::Release(cGrant.listHold);
}

bool MoneyPanel::OnCallBackItem(int nCode) {
    if (nCode == 1 && Inventory) Inventory->AddEffect();
    return true;
}

// ---- Granting

GrantResult MoneyPanel::Grant(const std::string& sItem, int nNum, int nMultiply, bool bHold, float fHoldExpire) {
    GrantResult result;
    const std::string key = RewardHold::KeyOf(sItem);
    const RewardHold::Batch unseenUntilHeld;
    const auto addHold = [&](int amount) {
        if (const auto hold = bHold ? RewardHold::Hold(key, amount, fHoldExpire) : nullptr)
            result.listHold.push_back(hold);
    };
    const int units = std::max(1, nNum) * nMultiply, amount = nNum * nMultiply;

    if (IsEventItem(sItem)) {
        const auto events = nvUIEventCenter::inst();
        if (key.empty() || !events->GetEventMain(events->GetEventNameByItem(sItem))) return result;
        addHold(units);
        GrantEventItem(result.listGranted, sItem, units);
    } else if (key == RewardHold::KEY_INVEN) {
        addHold(GrantPieces(result.listGranted, sItem, units));
    } else if (sItem.empty() || amount < 1) {
        return result;
    } else if (key.empty()) {
        ReportUnroutable(sItem, nNum);
    } else {
        addHold(amount);
        GrantCurrency(result.listGranted, sItem, key, amount);
    }
    return result;
}

GrantResult MoneyPanel::Grant(const nvItemPtr& xItem, int nMultiply, bool bHold, float fHoldExpire) {
    if (!xItem) return {};
    if (CountMergeEventItem(*xItem, nMultiply, false)) return {.listGranted = {xItem}};
    return Grant(xItem->ToString(), xItem->xNum.AsInt(), nMultiply, bHold, fHoldExpire);
}

bool MoneyPanel::IsDeferredReward(const std::string& sItem) {
    // Both are known by their names alone, also before the event centre has woken.
    return nvUIEventCenter::IsBoxItem(sItem) || nvUIEventCenter::IsOpenCardPack(sItem);
}
