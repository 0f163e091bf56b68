#include "game/events/cardalbum/rules/CCardAlbumStatsTracker.h"

#include <algorithm>

#include "engine/core/Strings.h"
#include "framework/foundation/time/nvDateTime.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"

using namespace Strings;

namespace {
/// Keeps a key of a counter list once, so that the log can name every counter.
void AppendUniqueCsv(uie_CardAlbum_Main& main, const char* listKey, const std::string& key) {
    std::vector<std::string> keys = Split(main.GetStringDB(listKey), ',', Empties::Drop);
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) return;
    keys.push_back(key);
    main.SetStringDB(listKey, Join(",", keys));
}

/// A token of a log key: letters, digits, "_" and "-" only, so that no key can break the log's form.
std::string SanitizeToken(std::string_view text) {
    std::string token;
    for (const char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') token += c;
    return token.empty() ? "etc" : token;
}
}  // namespace

bool CCardAlbumStatsTracker::CycleCompleted() const {
    return m_main.GetIntDB("CycleCompleted") > 0;
}
void CCardAlbumStatsTracker::SetCycleCompleted(bool done) {
    m_main.SetIntDB("CycleCompleted", done ? 1 : 0);
}
bool CCardAlbumStatsTracker::EndLogSent() const {
    return m_main.GetIntDB("EndLogSent") > 0;
}
void CCardAlbumStatsTracker::SetEndLogSent(bool sent) {
    m_main.SetIntDB("EndLogSent", sent ? 1 : 0);
}
int64_t CCardAlbumStatsTracker::CycleStartUnix() const {
    return m_main.GetLongDB("CycleStart");
}
int CCardAlbumStatsTracker::TotalPackOpens() const {
    return m_main.GetIntDB("StatPackTotal");
}
bool CCardAlbumStatsTracker::HasActivity() const {
    return TotalPackOpens() > 0 || (m_main.GetCards() && m_main.GetCards()->Count() > 0) ||
           !m_main.GetStringDB("PackGainKeys").empty();
}

void CCardAlbumStatsTracker::OnCycleCompleted() {
    m_main.SetStringDB("DoneDays", fmt::format("{:.1f}", GetElapsedDays()));
}

void CCardAlbumStatsTracker::OnPackOpened(const std::string& source, const std::string& packId, int draws,
                                          int duplicates, int packs, int pityHits) {
    m_main.SetIntDB("StatVer", 2);
    m_main.AddIntDB("StatDraws", draws);
    m_main.AddIntDB("StatDups", duplicates);
    m_main.AddIntDB("StatPity", pityHits);
    m_main.AddIntDB("StatPackTotal", packs);
    const std::string src = SanitizeToken(source), pack = SanitizeToken(packId);
    AppendUniqueCsv(m_main, "PackSrcKeys", src);
    m_main.AddIntDB("PackSrc_" + src, packs);
    AppendUniqueCsv(m_main, "PackOpenKeys", pack);
    m_main.AddIntDB("PackOpen_" + pack, packs);
}

void CCardAlbumStatsTracker::OnShardGain(int n) {
    if (n > 0) m_main.AddIntDB("StatShardGain", n);
}
void CCardAlbumStatsTracker::OnShardUse(int n) {
    if (n > 0) m_main.AddIntDB("StatShardUse", n);
}
void CCardAlbumStatsTracker::OnJokerExpired(int n) {
    if (n > 0) m_main.AddIntDB("StatJokerExp", n);
}

void CCardAlbumStatsTracker::OnPackGained(const std::string& route, const std::string& packId, int n) {
    const std::string key = SanitizeToken(route) + "_" + SanitizeToken(packId);
    AppendUniqueCsv(m_main, "PackGainKeys", key);
    m_main.AddIntDB("PackGain_" + key, n);
}

void CCardAlbumStatsTracker::OnShopBuy(const std::string& productId) {
    const std::string key = SanitizeToken(productId);
    AppendUniqueCsv(m_main, "ShopBuyKeys", key);
    m_main.AddIntDB("ShopBuy_" + key, 1);
}

void CCardAlbumStatsTracker::OnMiniAlbumDone(const std::string& miniAlbum) {
    AppendUniqueCsv(m_main, "MiniDone", fmt::format("{}:{:.1f}", SanitizeToken(miniAlbum), GetElapsedDays()));
}

void CCardAlbumStatsTracker::InitCycleStart() {
    if (CycleStartUnix() <= 0) m_main.SetLongDB("CycleStart", nvDateTime::GetUnixTimeStamp());
}

void CCardAlbumStatsTracker::ResetCycle() {
    for (const char* key : {"StatDraws", "StatDups", "StatPity", "StatPackTotal", "StatShardGain", "StatShardUse",
                            "StatJokerExp", "CycleCompleted", "EndLogSent"})
        m_main.SetIntDB(key, 0);
    for (const char* list : {"PackSrcKeys", "PackOpenKeys", "PackGainKeys", "ShopBuyKeys"}) {
        const std::string prefix = std::string(list).substr(0, std::string(list).size() - 4) + "_";
        for (const std::string& key : Split(m_main.GetStringDB(list), ',', Empties::Drop))
            m_main.SetIntDB(prefix + key, 0);
        m_main.SetStringDB(list, "");
    }
    m_main.SetStringDB("MiniDone", "");
    m_main.SetStringDB("DoneDays", "");
    m_main.SetLongDB("CycleStart", nvDateTime::GetUnixTimeStamp());
}

double CCardAlbumStatsTracker::GetElapsedDays() const {
    const int64_t start = CycleStartUnix();
    if (start <= 0) return 0;
    return std::max<int64_t>(nvDateTime::GetUnixTimeStamp() - start, 0) / 86400.0;
}

std::string CCardAlbumStatsTracker::BuildLog() const {
    return fmt::format("theme={};draws={};dups={};pity={};packs={};shardGain={};shardUse={};jokerExp={};done={}",
                       SanitizeToken(m_main.GetTheme()), m_main.GetIntDB("StatDraws"), m_main.GetIntDB("StatDups"),
                       m_main.GetIntDB("StatPity"), TotalPackOpens(), m_main.GetIntDB("StatShardGain"),
                       m_main.GetIntDB("StatShardUse"), m_main.GetIntDB("StatJokerExp"), CycleCompleted() ? 1 : 0);
}
