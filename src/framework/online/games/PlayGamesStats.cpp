#include "framework/online/games/PlayGamesStats.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "framework/online/games/PlayGamesAchievements.h"
#include "platform/Achievements.h"
#include "platform/Platform.h"

namespace {

constexpr const char* TAG = "[PGS stats]";
constexpr const char* EV_ORDER = "order_completed";
constexpr const char* EV_MERGE = "merge_made";
constexpr const char* EV_DECO = "deco_placed";
constexpr const char* EV_MAX_ITEM = "max_item_made";
constexpr const char* EV_HIGH_TIER = "high_tier_merge";
constexpr const char* EV_PROGRESS = "progressUpdate";

struct Unsent : StageSystem {
    int s_nLastSentProgress = -1;
    int s_nPendingMerges = 0;
    bool s_bUploadPending = false;
};

Unsent& State() {
    return Stage::System<Unsent>();
}

}  // namespace

void PlayGamesStats::OnOrderCompleted(int floor) {
    FlushMerges();
    Record(EV_ORDER, "floor", floor);
}

void PlayGamesStats::OnMerged(int resultLevel, std::string_view chain, bool reachedTop) {
    ++State().s_nPendingMerges;
    if (reachedTop) Record(EV_MAX_ITEM, "chain", GetChainId(chain));
    if (resultLevel == HIGH_TIER_LEVEL) Record(EV_HIGH_TIER, "chain", GetChainId(chain));
}

void PlayGamesStats::OnDecoPlaced(int floor) {
    Record(EV_DECO, "floor", floor);
    SendProgress();
}

void PlayGamesStats::OnBackground() {
    FlushMerges();
    RequestUpload();
}

void PlayGamesStats::SendProgress() {
    const auto player = PlayGamesAchievements::CurrentPlayer();
    if (!player || player->Level == State().s_nLastSentProgress) return;
    if (Record(EV_PROGRESS, "currentProgress", player->Level)) State().s_nLastSentProgress = player->Level;
}

void PlayGamesStats::FlushMerges() {
    int& merges = State().s_nPendingMerges;
    if (merges > 0 && Record(EV_MERGE, "merge_count", merges)) merges = 0;
}

void PlayGamesStats::RequestUpload() {
    if (!std::exchange(State().s_bUploadPending, false)) return;
    try {
        Platform::Get<Achievements>().RequestEventsUpload();
    } catch (const std::exception& failure) {
        Log::Warning("[PGS stats] the upload request failed: {}", failure.what());
    }
}

bool PlayGamesStats::Record(const std::string& event, const std::string& property, int value) {
    try {
        Achievements& service = Platform::Get<Achievements>();
        if (!service.IsAuthenticated()) return false;
        service.RecordEvent(event, property, value);
    } catch (const std::exception& failure) {
        Log::Warning("{0} recording failed {1} {2}={3}: {4}", TAG, event, property, value, failure.what());
        return false;
    }
    State().s_bUploadPending = true;
    return true;
}

int PlayGamesStats::GetChainId(std::string_view chain) {
    if (chain.empty()) return 0;
    uint32_t hash = 2166136261;  // FNV-1a
    for (const char16_t unit : Strings::ToUtf16(chain)) hash = (hash ^ unit) * 16777619;
    return static_cast<int>(hash & 0x7FFF'FFFF);
}
