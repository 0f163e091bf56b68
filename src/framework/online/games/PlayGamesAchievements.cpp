#include "framework/online/games/PlayGamesAchievements.h"

#include <limits>
#include <span>

#include "engine/io/Settings.h"
#include "framework/foundation/cloud/nvCloud.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/online/games/PlayGamesStats.h"
#include "platform/Achievements.h"
#include "platform/Device.h"
#include "platform/Platform.h"

namespace {

constexpr const char* TAG = "[PGS achievements]";
constexpr int ORDER_STEPS[] = {5, 10, 50, 100, 500, 1000, 3000, 5000, 10000};
constexpr int LEVEL_STEPS[] = {5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
constexpr int FLOOR_STEPS[] = {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30};
constexpr int kCheckInDays = 7;
constexpr int REPORTED_DONE = std::numeric_limits<int>::max();

struct Reports : StageSystem {
    const Json ORDER_IDS = Settings::Get("services.achievements.orders");
    const Json LEVEL_IDS = Settings::Get("services.achievements.levels");
    const Json FLOOR_IDS = Settings::Get("services.achievements.floors");
    const Json CHECKIN_IDS = Settings::Get("services.achievements.checkIns");
    const std::string LEADERBOARD_ORDERS = Settings::GetString("services.achievements.orderLeaderboard");

    PlayGamesAchievements::PlayerSource player;
    bool s_bInit = false;
    bool s_bSignedIn = false;
    bool s_bServerLoaded = false;
    int s_nSignInSerial = 0;
    /// The highest step count sent for each id; 1 for an unlock.
    OrderedMap<std::string, int> s_dicReported;
    int64_t s_nReportedScore = 0;
};

Reports& State() {
    return Stage::System<Reports>();
}

Achievements& Service() {
    return Platform::Get<Achievements>();
}

bool InEditor() {
    return Platform::Get<Device>().IsEditor();
}

int ReportSteps(const Json& ids, std::span<const int> totals, int steps) {
    int sent = 0;
    for (int i = 0; i < std::ssize(totals); ++i)
        sent += PlayGamesAchievements::SetSteps(ids[i].AsString(), steps, totals[i]);
    return sent;
}

}  // namespace

// ---- Signing in

void PlayGamesAchievements::OnPlayerReady(PlayerSource player) {
    Reports& state = State();
    state.player = std::move(player);
    const Ref<nvCloud> cloud = nvCloud::inst();
    if (cloud && !std::exchange(state.s_bInit, true)) cloud->OnLoginSuccess.Subscribe(&state, &OnSignedIn);
    if (cloud && cloud->IsLogin()) return OnSignedIn();
    TrySyncAll();
}

void PlayGamesAchievements::OnSignedIn() {
    Reports& state = State();
    state.s_bSignedIn = true;
    state.s_bServerLoaded = false;
    state.s_dicReported.Clear();
    state.s_nReportedScore = 0;
    Service().Load([&state, serial = ++state.s_nSignInSerial](const std::vector<Achievements::Status>& all) {
        if (serial != state.s_nSignInSerial) return;
        for (const auto& [id, completed] : all) {
            if (completed) state.s_dicReported.Set(id, REPORTED_DONE);
        }
        state.s_bServerLoaded = true;
        TrySyncAll();
    });
}

bool PlayGamesAchievements::CanReport() {
    return CurrentPlayer() && (State().s_bSignedIn || InEditor());
}

void PlayGamesAchievements::TrySyncAll() {
    if (!CanReport() || !(State().s_bServerLoaded || InEditor())) return;
    PlayGamesStats::SendProgress();
    ReportCheckIn(GetCheckInDays());
    ReportOrders(GetOrderCount());
    ReportLevels(CurrentPlayer()->Level);
    ReportFloors(GetCompletedFloorCount());
    ReportLeaderboard();
}

// ---- The game's moments

void PlayGamesAchievements::OnOrderCompleted() {
    if (const auto player = CurrentPlayer()) player->Store->AddInt(DB_ORDER_COUNT, 1);
    if (!CanReport()) return;
    ReportOrders(GetOrderCount());
    ReportLeaderboard();
}

void PlayGamesAchievements::OnDecoPlaced() {
    if (!CanReport()) return;
    ReportLevels(CurrentPlayer()->Level);
    ReportFloors(GetCompletedFloorCount());
}

void PlayGamesAchievements::OnCheckInRewarded() {
    if (CanReport()) ReportCheckIn(GetCheckInDays());
}

// ---- Progress

std::optional<PlayGamesPlayer> PlayGamesAchievements::CurrentPlayer() {
    const auto player = State().player ? State().player() : std::nullopt;
    return player && player->Store ? player : std::nullopt;
}

int PlayGamesAchievements::GetOrderCount() {
    const auto player = CurrentPlayer();
    return player ? player->Store->GetInt(DB_ORDER_COUNT) : 0;
}

int PlayGamesAchievements::GetCheckInDays() {
    const auto player = CurrentPlayer();
    return player ? player->Store->GetInt(DB_CHECKIN_DAYS) : 0;
}

int PlayGamesAchievements::GetCompletedFloorCount() {
    const auto player = CurrentPlayer();
    return player ? std::max(0, player->Floor - (player->Exp < DECO_PER_FLOOR ? 1 : 0)) : 0;
}

// ---- Reports

int PlayGamesAchievements::ReportOrders(int orders) {
    return ReportSteps(State().ORDER_IDS, ORDER_STEPS, orders);
}

int PlayGamesAchievements::ReportLevels(int level) {
    return ReportSteps(State().LEVEL_IDS, LEVEL_STEPS, level);
}

int PlayGamesAchievements::ReportFloors(int floors) {
    int sent = 0;
    for (int i = 0; i < std::ssize(FLOOR_STEPS) && floors >= FLOOR_STEPS[i]; ++i)
        sent += Unlock(State().FLOOR_IDS[i].AsString());
    return sent;
}

int PlayGamesAchievements::ReportCheckIn(int days) {
    const Json& ids = State().CHECKIN_IDS;
    int sent = days >= 1 && Unlock(ids[0].AsString());
    for (int day = 2; day <= kCheckInDays; ++day) sent += SetSteps(ids[day - 1].AsString(), days, day);
    return sent;
}

bool PlayGamesAchievements::ReportLeaderboard() {
    Reports& state = State();
    const int64_t score = GetOrderCount();
    if (score <= state.s_nReportedScore) return false;
    state.s_nReportedScore = score;
    Service().ReportScore(score, state.LEADERBOARD_ORDERS, [&state, score](bool ok) {
        if (ok) return;
        Log::Info("{0} sending to the leaderboard failed ({1}); sent again at the next order or sign-in", TAG, score);
        if (state.s_nReportedScore == score) state.s_nReportedScore = 0;
    });
    return true;
}

bool PlayGamesAchievements::Unlock(const std::string& id) {
    if (id.empty() || !State().s_dicReported.TryAdd(id, 1)) return false;
    Service().Unlock(id, [id](bool ok) { OnReportResult(id, 1, ok); });
    return true;
}

bool PlayGamesAchievements::SetSteps(const std::string& id, int steps, int total) {
    steps = std::min(steps, total);
    if (id.empty() || steps <= State().s_dicReported.Get(id)) return false;
    State().s_dicReported.Set(id, steps);
    Service().SetStepsAtLeast(id, steps, [id, steps](bool ok) { OnReportResult(id, steps, ok); });
    return true;
}

void PlayGamesAchievements::OnReportResult(const std::string& id, int sent, bool ok) {
    if (ok) return;
    Log::Info("{0} report failed {1} ({2}); sent again next time", TAG, id, sent);
    if (State().s_dicReported.Get(id) == sent) State().s_dicReported.Remove(id);
}
