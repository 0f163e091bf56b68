#pragma once

#include <string>
#include <string_view>

/// Records player events with the games service. Merges are counted and sent together, and uploads wait for a calm
/// moment. Without a signed-in player, events are dropped and merges stay counted.
class PlayGamesStats {
public:
    static constexpr int HIGH_TIER_LEVEL = 6;

    static void OnOrderCompleted(int floor);
    /// For ordinary merges on the main board.
    static void OnMerged(int resultLevel, std::string_view chain, bool reachedTop);
    static void OnDecoPlaced(int floor);
    static void OnLobbyOpened() { RequestUpload(); }
    static void OnBackground();

    static void SendProgress();
    static void FlushMerges();
    static void RequestUpload();
    static bool Record(const std::string& event, const std::string& property, int value);

    /// A chain's name as a number that is not negative.
    static int GetChainId(std::string_view chain);
};
