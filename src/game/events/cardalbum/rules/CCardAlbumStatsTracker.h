#pragma once

#include <cstdint>
#include <string>

class uie_CardAlbum_Main;

/// The album's counts for one cycle: packs opened and gained, draws, spare copies, recycle stars gained and spent,
/// shop purchases, jokers expired and mini albums done. They live in the album's dictionary and restart each cycle.
class CCardAlbumStatsTracker {
public:
    explicit CCardAlbumStatsTracker(uie_CardAlbum_Main& main) : m_main(main) {}

    bool CycleCompleted() const;
    void SetCycleCompleted(bool done);
    bool EndLogSent() const;
    void SetEndLogSent(bool sent);
    int64_t CycleStartUnix() const;
    bool HasActivity() const;
    int TotalPackOpens() const;
    int GetTotalPackOpenCount() const { return TotalPackOpens(); }

    void OnCycleCompleted();
    void OnPackOpened(const std::string& source, const std::string& packId, int draws, int duplicates, int packs,
                      int pityHits);
    void OnShardGain(int n);
    void OnShardUse(int n);
    void OnJokerExpired(int n);
    void OnPackGained(const std::string& route, const std::string& packId, int n);
    void OnShopBuy(const std::string& productId);
    void OnMiniAlbumDone(const std::string& miniAlbum);
    void InitCycleStart();
    void ResetCycle();
    double GetElapsedDays() const;
    /// The cycle's counts as one line of "key=value" pairs.
    std::string BuildLog() const;

private:
    uie_CardAlbum_Main& m_main;
};
