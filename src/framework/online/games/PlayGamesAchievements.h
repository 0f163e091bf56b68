#pragma once

#include <functional>
#include <optional>
#include <string>

class nvEncryptDB;

/// What the games-service bridges need to know of the player.
struct PlayGamesPlayer {
    /// The store "Main".
    nvEncryptDB* Store = nullptr;
    int Level = 0;
    int Floor = 0;
    /// Within that floor.
    int Exp = 0;
};

/// Turns the player's progress into achievements and a leaderboard score. Each value is sent once a sign-in, and again
/// after a failure. The ids are in the settings "services.achievements".
class PlayGamesAchievements {
public:
    /// Gives nothing while there is no player.
    using PlayerSource = std::function<std::optional<PlayGamesPlayer>()>;

    static constexpr const char* DB_ORDER_COUNT = "PGS_OrderCnt";
    static constexpr const char* DB_CHECKIN_DAYS = "ChkIn2_Day";
    static constexpr int DECO_PER_FLOOR = 15;

    /// Once the player's saved state is loaded.
    static void OnPlayerReady(PlayerSource player);
    /// Also counts the order in the player's store.
    static void OnOrderCompleted();
    static void OnDecoPlaced();
    static void OnCheckInRewarded();

    static void TrySyncAll();
    static bool CanReport();

    static std::optional<PlayGamesPlayer> CurrentPlayer();
    static int GetOrderCount();
    static int GetCheckInDays();
    static int GetCompletedFloorCount();

    // These say how many sends they began.

    static int ReportOrders(int orders);
    static int ReportLevels(int level);
    static int ReportFloors(int floors);
    static int ReportCheckIn(int days);
    static bool ReportLeaderboard();
    static bool Unlock(const std::string& id);
    static bool SetSteps(const std::string& id, int steps, int total);

private:
    static void OnSignedIn();
    static void OnReportResult(const std::string& id, int sent, bool ok);
};
