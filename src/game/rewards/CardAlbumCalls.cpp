#include "game/rewards/CardAlbumCalls.h"

#include <algorithm>
#include <any>
#include <vector>

#include "framework/foundation/cells/nvItem.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/rewards/RewardQueueManager.h"

namespace CardAlbumCalls {
namespace {

std::any Call(const char* name, std::vector<std::any> arguments = {}) {
    return RewardQueueManager::CallCardAlbum(name, std::move(arguments));
}

template <class T>
T Answer(const std::any& answer, T fallback = {}) {
    const T* value = std::any_cast<T>(&answer);
    return value ? *value : fallback;
}

bool Ask(const char* name, std::vector<std::any> arguments = {}) {
    return Answer<bool>(Call(name, std::move(arguments)), false);
}

}  // namespace

bool HasPendingAlbumCompletion() {
    return Ask("HasPendingAlbumCompletion");
}

bool OnRewardQueueIdle(Action resume) {
    return Ask("OnRewardQueueIdle", {std::move(resume)});
}

bool IsCycleClosing() {
    return Ask("IsCycleClosing");
}

void HideRecyclePointUI() {
    Call("HideRecyclePointUI");
}

void MarkMiniAlbumRewarded(const std::string& album) {
    Call("MarkMiniAlbumRewarded", {album});
}

void OpenMiniAlbumCeremony(const std::optional<std::string>& album) {
    Call("OpenMiniAlbumCeremony", {album ? std::any(*album) : std::any()});
}

bool IsMorphCardPack(const std::string& pack) {
    return Ask("IsMorphCardPack", {pack});
}

Step OpenCardPackRoutine(const Ref<Node>& tile, const Ref<Node>& touchToCollect, const Ref<Node>& centre,
                         const std::string& pack, int count, const std::string& source, const std::string& opening) {
    return Answer<Step>(Call("OpenCardPackRoutine", {tile, touchToCollect, centre, pack, count, source, opening}));
}

bool HasPendingOpen(const std::string& pack, const std::string& opening) {
    return Ask("HasPendingOpen", {pack, opening});
}

bool CollectCardsAsync(const Ref<Node>& touchToCollect, float speed) {
    return Ask("CollectCardsAsync", {touchToCollect, speed});
}

Step CollectCardsRoutine(const Ref<Node>& touchToCollect) {
    return Answer<Step>(Call("CollectCardsRoutine", {touchToCollect}));
}

bool OpenAlbumIfCycleClosing() {
    return Ask("OpenAlbumIfCycleClosing");
}

bool IsJokerCardPack(const std::string& pack) {
    return Ask("IsJokerCardPack", {pack});
}

bool OpenJokerFlow(const std::string& pack, Node* owner, const SpritePtr& sprite, const Action& useLater,
                   const Action& useNow, const Action& closed, bool forced) {
    return Ask("OpenJokerFlow", {pack, owner, sprite, useLater, useNow, closed, forced});
}

std::string CheckJokerExpired(Node* owner) {
    return Answer<std::string>(Call("CheckJokerExpired", {owner}));
}

int64_t GetJokerExpireTime(const std::string& pack) {
    return Answer<int64_t>(Call("GetJokerExpireTime", {pack}), 0);
}

void RecordPackGain(const std::string& pack, const std::string& source, int count) {
    Call("RecordPackGain", {pack, source, count});
}

void RecordPackGains(const std::vector<std::shared_ptr<nvItem>>& items, const std::string& route) {
    for (const std::shared_ptr<nvItem>& item : items) {
        if (!item || !nvUIEventCenter::IsCardPack(item->xID.AsString())) continue;
        RecordPackGain(nvUIEventCenter::ToActualCardPackId(item->xID.AsString()), route,
                       std::max(item->xNum.AsInt(), 1));
    }
}

}  // namespace CardAlbumCalls
