#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"

class uie_CardAlbum_Main;

/// The album's counts for one cycle: packs opened and gained, draws, spare copies, recycle stars gained and spent,
/// shop purchases, jokers expired and mini albums done. They live in the album's dictionary and restart each cycle;
/// the album's log messages are built from them.
class CCardAlbumStatsTracker {
public:
    using Fields = OrderedMap<std::string, std::string>;

    static constexpr const char* DB_SRC_PREFIX = "PackSrc_";
    static constexpr const char* DB_SRC_KEYS = "PackSrcKeys";
    static constexpr const char* DB_PACK_PREFIX = "PackOpen_";
    static constexpr const char* DB_PACK_KEYS = "PackOpenKeys";
    static constexpr const char* DB_SHOP_PREFIX = "ShopBuy_";
    static constexpr const char* DB_SHOP_KEYS = "ShopBuyKeys";
    static constexpr const char* DB_GAIN_PREFIX = "PackGain_";
    static constexpr const char* DB_GAIN_KEYS = "PackGainKeys";
    static constexpr const char* DB_PACK_TOTAL = "StatPackTotal";
    static constexpr const char* DB_DRAWS = "StatDraws";
    static constexpr const char* DB_DUPS = "StatDups";
    static constexpr const char* DB_SHARD_GAIN = "StatShardGain";
    static constexpr const char* DB_SHARD_USE = "StatShardUse";
    static constexpr const char* DB_PITY = "StatPity";
    static constexpr const char* DB_JOKER_EXP = "StatJokerExp";
    static constexpr const char* DB_SNAP_AT = "SnapAt";
    static constexpr const char* DB_SNAP_SIG = "SnapSig";
    static constexpr const char* DB_STAT_VER = "StatVer";
    static constexpr const char* DB_DONE_DAYS = "DoneDays";
    static constexpr const char* DB_CYCLE_START = "CycleStart";
    static constexpr const char* DB_IAP_NUM_START = "IapNumStart";
    static constexpr const char* DB_IAP_SUM_START = "IapSumStart";
    static constexpr const char* DB_MINI_DONE = "MiniDone";
    static constexpr const char* DB_CYCLE_COMPLETED = "CycleCompleted";
    static constexpr const char* DB_END_LOG_SENT = "EndLogSent";
    static constexpr int LOG_VERSION = 2;
    static const std::vector<std::string> SRC_HEAD, SRC_TAIL;

    explicit CCardAlbumStatsTracker(uie_CardAlbum_Main& main) : m_main(main) {}

    bool CycleCompleted() const;
    void SetCycleCompleted(bool done);
    bool EndLogSent() const;
    void SetEndLogSent(bool sent);
    int64_t CycleStartUnix() const;
    bool HasActivity() const;
    int TotalPackOpens() const;
    int GetTotalPackOpenCount() const { return TotalPackOpens(); }
    int CycleLogVersion() const;
    int IapCountStart() const;
    int IapSumStart() const;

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
    void SnapshotIap();
    void ResetCycle();
    bool ShouldSendProgress(int64_t gap) const;
    void MarkSnapshotSent();
    std::string BuildActivitySig() const;
    /// Null when the cycle has no time to name it by.
    std::optional<Fields> BuildFieldMap() const;
    std::string BuildSnapshotPayload() const;
    /// The counts as one line: theme, cycle, days, sources, packs, draws, recycle stars, mini albums and the rest.
    std::string BuildLog() const;
    double GetElapsedDays() const;

    /// Where a token of the log may not hold the log's separators.
    static std::string SanitizeToken(std::string_view text, std::string_view fallback = {});
    static std::string FormatDays(double days);
    static std::string FormatDateKey(int64_t unixSeconds);

private:
    void AppendUniqueCsv(const char* key, const std::string& value);
    static std::vector<std::string> SplitCsv(const std::string& text);
    std::string GetReportTheme() const;
    std::vector<std::string> GetOrderedSrcCategories() const;
    std::string AppendCounterSection(const std::vector<std::string>& keys, const char* prefix) const;
    std::string AppendPairs(const std::vector<std::pair<std::string, int>>& pairs) const;
    std::vector<std::pair<std::string, int>> CollectOwnedCards(const std::string& theme, int& total) const;
    std::vector<std::pair<std::string, int>> CollectLeftPacks() const;
    int CountLeftPacks() const;
    std::string BuildLevelLayout(const std::string& theme) const;
    std::string BuildThemeKey() const;

    uie_CardAlbum_Main& m_main;
};
