#include "game/player/RewardHold.h"

#include <algorithm>
#include <limits>

#include "engine/core/Strings.h"
#include "engine/scene/Stage.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/rewards/RewardQueueManager.h"

namespace {

struct Registry : StageSystem {
    std::vector<RewardHold::HandlePtr> holds;
    int openBatches = 0;
    bool changedInBatch = false;
    bool noticeScheduled = false;
};

Registry& Holds() {
    return Stage::System<Registry>();
}

void MarkQueueStale() {
    if (const auto queue = RewardQueueManager::instance) queue->MarkPaidHoldDirty();
}

void Announce() {
    RewardHold::OnChanged.Raise();
    if (const auto events = nvUIEventCenter::inst()) events->NotifyItemDisplayHoldChanged();
}

}  // namespace

RewardHold::HandlePtr RewardHold::Hold(std::string_view sKey, int64_t nNum, float fExpire) {
    if (sKey.empty() || nNum < 1) return nullptr;

    const auto handle = std::make_shared<Handle>(Handle{.Key = std::string(sKey), .Num = nNum});
    handle->Expire = Tween::DelayedCall(&Holds(), fExpire, [handle] { Release(handle); }).SetUnscaled();
    Holds().holds.push_back(handle);
    NotifyChanged();
    return handle;
}

void RewardHold::ReleasePart(HandlePtr cHandle, int64_t nNum) {
    if (!cHandle || nNum <= 0 || cHandle->Num <= 0) return;

    cHandle->Num = std::max<int64_t>(cHandle->Num - nNum, 0);
    if (cHandle->Num == 0) {
        std::exchange(cHandle->Expire, {}).Kill();
        std::erase(Holds().holds, cHandle);
    }
    NotifyChanged();
}

void RewardHold::Release(const HandlePtr& cHandle) {
    if (cHandle) ReleasePart(cHandle, cHandle->Num);
}

void RewardHold::Release(const std::vector<HandlePtr>& listHandle) {
    for (const HandlePtr& handle : listHandle) Release(handle);
}

int64_t RewardHold::Get(std::string_view sKey) {
    if (sKey.empty()) return 0;

    int64_t held = 0;
    for (const HandlePtr& handle : Holds().holds) {
        if (handle->Key == sKey) held += handle->Num;
    }
    if (const auto queue = RewardQueueManager::instance) held += queue->GetPaidHold(sKey);
    return held;
}

int RewardHold::Display(std::string_view sKey, int nReal) {
    return static_cast<int>(std::clamp<int64_t>(nReal - Get(sKey), 0, std::numeric_limits<int>::max()));
}

std::string RewardHold::KeyOf(const std::string& sItem) {
    if (sItem.empty()) return {};
    if (const auto events = nvUIEventCenter::inst(); events && events->IsEventItem(sItem)) {
        const std::string event = events->GetEventNameByItem(sItem);
        return event.empty() ? "" : KeyOfEvent(event);
    }
    // By substring, and in this order: "diamond_01" is a piece.
    if (Strings::Contains(sItem, KEY_EVENT_ENERGY)) return KEY_EVENT_ENERGY;
    if (Strings::Contains(sItem, '_')) return KEY_INVEN;
    for (const char* currency : {KEY_DIAMOND, KEY_GOLD, KEY_ENERGY, KEY_COOKIE}) {
        if (Strings::Contains(sItem, currency)) return currency;
    }
    return {};
}

int64_t RewardHold::AmountOf(std::string_view sKey, int nNum, int nMultiply) {
    return int64_t{sKey == KEY_INVEN ? std::max(1, nNum) : nNum} * nMultiply;
}

void RewardHold::BeginBatch() {
    ++Holds().openBatches;
}

void RewardHold::EndBatch() {
    Registry& registry = Holds();
    if (registry.openBatches < 1) return;
    if (--registry.openBatches == 0 && std::exchange(registry.changedInBatch, false)) Announce();
}

void RewardHold::NotifyChanged() {
    MarkQueueStale();
    if (Holds().openBatches > 0) {
        Holds().changedInBatch = true;
    } else {
        Announce();
    }
}

void RewardHold::NotifyNextFrame() {
    MarkQueueStale();
    if (std::exchange(Holds().noticeScheduled, true)) return;
    Tween::DelayedCall(&Holds(), 0, [] {
        Holds().noticeScheduled = false;
        NotifyChanged();
    }).SetUnscaled();
}

void RewardHold::ResetStatics() {
    Registry& registry = Holds();
    registry.holds.clear();
    registry.openBatches = 0;
    registry.changedInBatch = registry.noticeScheduled = false;
    OnChanged.Clear();
}
