#include "game/events/cardalbum/rules/CCardAlbumStatsTracker.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "framework/foundation/time/nvDateTime.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"
#include "game/events/common/nvUIEventCenter.h"

using namespace Strings;

const std::vector<std::string> CCardAlbumStatsTracker::SRC_HEAD = {"quest", "recycleshop", "box"};
const std::vector<std::string> CCardAlbumStatsTracker::SRC_TAIL = {"iap", "etc"};

namespace {
/// True Unix time, for the gap between snapshots.
int64_t UtcNow() {
    return static_cast<int64_t>(std::time(nullptr));
}
}  // namespace

std::string CCardAlbumStatsTracker::SanitizeToken(std::string_view text, std::string_view fallback) {
    if (text.empty()) return std::string(fallback);
    std::string token(text);
    for (char& c : token)
        if (c == ',' || c == '/' || c == ':' || c == '=' || c == '|' || c == '\n' || c == '\r') c = '_';
    return token;
}

std::string CCardAlbumStatsTracker::FormatDays(double days) {
    return fmt::format("{:.1f}", days);
}

std::string CCardAlbumStatsTracker::FormatDateKey(int64_t unixSeconds) {
    const std::time_t time = static_cast<std::time_t>(unixSeconds);
    std::tm parts{};
    gmtime_r(&time, &parts);
    return fmt::format("{:04}{:02}{:02}", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
}

std::vector<std::string> CCardAlbumStatsTracker::SplitCsv(const std::string& text) {
    return text.empty() ? std::vector<std::string>{} : Split(text, ',');
}

void CCardAlbumStatsTracker::AppendUniqueCsv(const char* key, const std::string& value) {
    const std::string text = m_main.GetStringDB(key);
    if (text.empty()) return m_main.SetStringDB(key, value);
    const std::vector<std::string> entries = SplitCsv(text);
    if (std::find(entries.begin(), entries.end(), value) == entries.end()) m_main.SetStringDB(key, text + "," + value);
}

bool CCardAlbumStatsTracker::CycleCompleted() const {
    return m_main.GetIntDB(DB_CYCLE_COMPLETED) > 0;
}
void CCardAlbumStatsTracker::SetCycleCompleted(bool done) {
    m_main.SetIntDB(DB_CYCLE_COMPLETED, done ? 1 : 0);
}
bool CCardAlbumStatsTracker::EndLogSent() const {
    return m_main.GetIntDB(DB_END_LOG_SENT) > 0;
}
void CCardAlbumStatsTracker::SetEndLogSent(bool sent) {
    m_main.SetIntDB(DB_END_LOG_SENT, sent ? 1 : 0);
}
int64_t CCardAlbumStatsTracker::CycleStartUnix() const {
    return m_main.GetLongDB(DB_CYCLE_START);
}
int CCardAlbumStatsTracker::TotalPackOpens() const {
    return m_main.GetIntDB(DB_PACK_TOTAL);
}
int CCardAlbumStatsTracker::CycleLogVersion() const {
    return m_main.GetIntDB(DB_STAT_VER) < 2 ? 1 : 2;
}
int CCardAlbumStatsTracker::IapCountStart() const {
    return m_main.GetIntDB(DB_IAP_NUM_START);
}
int CCardAlbumStatsTracker::IapSumStart() const {
    return m_main.GetIntDB(DB_IAP_SUM_START);
}

bool CCardAlbumStatsTracker::HasActivity() const {
    if (TotalPackOpens() > 0 || !m_main.GetStringDB(DB_GAIN_KEYS).empty()) return true;
    int total = 0;
    return !CollectOwnedCards(GetReportTheme(), total).empty();
}

void CCardAlbumStatsTracker::OnCycleCompleted() {
    m_main.SetStringDB(DB_DONE_DAYS, FormatDays(GetElapsedDays()));
}

void CCardAlbumStatsTracker::OnPackOpened(const std::string& source, const std::string& packId, int draws,
                                          int duplicates, int packs, int pityHits) {
    if (pityHits > 0) m_main.AddIntDB(DB_PITY, pityHits);
    const std::string src = SanitizeToken(source, "etc"), pack = SanitizeToken(packId);
    const int n = packs > 1 ? packs : 1;
    m_main.AddIntDB(DB_SRC_PREFIX + src, n);
    AppendUniqueCsv(DB_SRC_KEYS, src);
    if (!pack.empty()) {
        m_main.AddIntDB(DB_PACK_PREFIX + pack, n);
        AppendUniqueCsv(DB_PACK_KEYS, pack);
    }
    m_main.AddIntDB(DB_PACK_TOTAL, n);
    m_main.AddIntDB(DB_DRAWS, draws);
    m_main.AddIntDB(DB_DUPS, duplicates);
}

void CCardAlbumStatsTracker::OnShardGain(int n) {
    if (n > 0) m_main.AddIntDB(DB_SHARD_GAIN, n);
}
void CCardAlbumStatsTracker::OnShardUse(int n) {
    if (n > 0) m_main.AddIntDB(DB_SHARD_USE, n);
}
void CCardAlbumStatsTracker::OnJokerExpired(int n) {
    if (n > 0) m_main.AddIntDB(DB_JOKER_EXP, n);
}

void CCardAlbumStatsTracker::OnPackGained(const std::string& route, const std::string& packId, int n) {
    const std::string pack = SanitizeToken(packId);
    if (n <= 0 || pack.empty()) return;
    const std::string key = Replace(SanitizeToken(route, "etc"), ".", "_") + "." + pack;
    m_main.AddIntDB(DB_GAIN_PREFIX + key, n);
    AppendUniqueCsv(DB_GAIN_KEYS, key);
}

void CCardAlbumStatsTracker::OnShopBuy(const std::string& productId) {
    const std::string product = SanitizeToken(productId);
    if (product.empty()) return;
    m_main.AddIntDB(DB_SHOP_PREFIX + product, 1);
    AppendUniqueCsv(DB_SHOP_KEYS, product);
}

void CCardAlbumStatsTracker::OnMiniAlbumDone(const std::string& miniAlbum) {
    const std::string code = SanitizeToken(miniAlbum);
    if (code.empty()) return;
    const std::string text = m_main.GetStringDB(DB_MINI_DONE);
    for (const std::string& entry : SplitCsv(text))
        if (entry.starts_with(code + ":")) return;
    std::string entry = fmt::format("{}:{}@{}", code, TotalPackOpens(), FormatDays(GetElapsedDays()));
    const Ref<nvUIEventCenter> centre = nvUIEventCenter::inst();
    std::string quest;
    if (centre)
        for (const char c : centre->GetQuestID())
            if ((std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_') && quest.size() < 24)
                quest += c;
    if (!quest.empty()) entry += "#" + quest;
    m_main.SetStringDB(DB_MINI_DONE, text.empty() ? entry : text + "," + entry);
}

void CCardAlbumStatsTracker::InitCycleStart() {
    if (CycleStartUnix() >= 1) return;
    m_main.SetLongDB(DB_CYCLE_START, nvDateTime::GetUnixTimeStamp());
    m_main.SetIntDB(DB_STAT_VER, 2);
    SnapshotIap();
}

void CCardAlbumStatsTracker::SnapshotIap() {
    const Ref<nvUIEventCenter> centre = nvUIEventCenter::inst();
    if (!centre) return;
    m_main.SetIntDB(DB_IAP_NUM_START, centre->GetIapCount());
    m_main.SetIntDB(DB_IAP_SUM_START, centre->GetIapSum());
}

void CCardAlbumStatsTracker::ResetCycle() {
    for (const auto& [list, prefix] :
         {std::pair{DB_SRC_KEYS, DB_SRC_PREFIX}, std::pair{DB_PACK_KEYS, DB_PACK_PREFIX},
          std::pair{DB_SHOP_KEYS, DB_SHOP_PREFIX}, std::pair{DB_GAIN_KEYS, DB_GAIN_PREFIX}}) {
        for (const std::string& key : SplitCsv(m_main.GetStringDB(list))) m_main.SetIntDB(prefix + key, 0);
        m_main.SetStringDB(list, "");
    }
    for (const char* key : {DB_PACK_TOTAL, DB_DRAWS, DB_DUPS, DB_SHARD_GAIN, DB_SHARD_USE, DB_PITY, DB_JOKER_EXP})
        m_main.SetIntDB(key, 0);
    m_main.SetLongDB(DB_SNAP_AT, 0);
    m_main.SetStringDB(DB_SNAP_SIG, "");
    m_main.SetStringDB(DB_DONE_DAYS, "");
    m_main.SetIntDB(DB_STAT_VER, 2);
    m_main.SetStringDB(DB_MINI_DONE, "");
    SetCycleCompleted(false);
    SetEndLogSent(false);
    m_main.SetLongDB(DB_CYCLE_START, nvDateTime::GetUnixTimeStamp());
    SnapshotIap();
}

double CCardAlbumStatsTracker::GetElapsedDays() const {
    const int64_t start = CycleStartUnix();
    if (start < 1) return 0;
    return std::max(0.0, static_cast<double>(nvDateTime::GetUnixTimeStamp() - start) / 86400.0);
}

std::string CCardAlbumStatsTracker::BuildActivitySig() const {
    int gains = 0;
    for (const std::string& key : SplitCsv(m_main.GetStringDB(DB_GAIN_KEYS)))
        gains += m_main.GetIntDB(DB_GAIN_PREFIX + key);
    int total = 0;
    const size_t owned = CollectOwnedCards(GetReportTheme(), total).size();
    return fmt::format("{}.{}.{}.{}.{}.{}", TotalPackOpens(), m_main.GetIntDB(DB_SHARD_USE),
                       m_main.GetIntDB(DB_JOKER_EXP), m_main.BonusClaimed() ? m_main.BonusClaimed()->Count() : 0, gains,
                       owned);
}

bool CCardAlbumStatsTracker::ShouldSendProgress(int64_t gap) const {
    if (!HasActivity()) return false;
    if (UtcNow() - m_main.GetLongDB(DB_SNAP_AT) < gap) return false;
    return BuildActivitySig() != m_main.GetStringDB(DB_SNAP_SIG);
}

void CCardAlbumStatsTracker::MarkSnapshotSent() {
    m_main.SetLongDB(DB_SNAP_AT, UtcNow());
    m_main.SetStringDB(DB_SNAP_SIG, BuildActivitySig());
}

std::string CCardAlbumStatsTracker::GetReportTheme() const {
    const std::string loaded = m_main.LoadedTheme();
    return loaded.empty() ? m_main.GetTheme() : loaded;
}

std::vector<std::pair<std::string, int>> CCardAlbumStatsTracker::CollectOwnedCards(const std::string& theme,
                                                                                   int& total) const {
    std::vector<std::pair<std::string, int>> owned;
    total = 0;
    const nvUIEventAlbum* cards = m_main.GetCards();
    if (!cards || theme.empty()) return owned;
    const std::string prefix = theme + "_";
    for (const std::string& card : cards->GetAllKeys())
        if (card.starts_with(prefix) && cards->GetCount(card) >= 1) owned.emplace_back(card, cards->GetCount(card));
    if (theme == m_main.LoadedTheme())
        total = static_cast<int>(m_main.GetLoadedCardIDs().size());
    else
        Log::Warning("[CardAlbum log] the reported theme ({}) is not the loaded one ({}): no card total", theme,
                     m_main.LoadedTheme());
    return owned;
}

std::vector<std::pair<std::string, int>> CCardAlbumStatsTracker::CollectLeftPacks() const {
    std::vector<std::pair<std::string, int>> left;
    for (const auto& source : uie_CardAlbum_Main::FinishSettle_CollectSources())
        if (source.Amount > 0) left.emplace_back(SanitizeToken(source.ItemId, "etc"), source.Amount);
    std::sort(left.begin(), left.end());
    return left;
}

int CCardAlbumStatsTracker::CountLeftPacks() const {
    int count = 0;
    for (const auto& [id, n] : CollectLeftPacks()) count += n;
    return count;
}

std::string CCardAlbumStatsTracker::BuildLevelLayout(const std::string& theme) const {
    if (theme.empty() || theme != m_main.LoadedTheme()) return {};
    const std::string prefix = theme + "_";
    std::vector<std::string> ids;
    for (const std::string& id : m_main.GetLoadedCardIDs())
        if (id.starts_with(prefix)) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    std::string layout, previous;
    for (const std::string& id : ids) {
        const std::string rest = id.substr(prefix.size());
        const size_t bar = rest.find('_');
        if (bar == std::string::npos || bar == 0) continue;
        const std::string code = rest.substr(0, bar);
        if (code != previous) {
            layout += (layout.empty() ? "" : ",") + code + ":";
            previous = code;
        }
        layout += static_cast<char>('0' + std::clamp(m_main.GetCardStar(id), 0, 9));
    }
    return layout;
}

std::string CCardAlbumStatsTracker::BuildThemeKey() const {
    int64_t time = m_main.GetTimer();
    std::string separator = "_";
    if (time < 1) {
        time = CycleStartUnix();
        separator = "_c";
    }
    if (time < 1) return {};
    return GetReportTheme() + separator + FormatDateKey(time);
}

std::optional<CCardAlbumStatsTracker::Fields> CCardAlbumStatsTracker::BuildFieldMap() const {
    const std::string key = BuildThemeKey();
    if (key.empty()) return std::nullopt;
    const std::string theme = GetReportTheme();
    int total = 0;
    const size_t owned = CollectOwnedCards(theme, total).size();
    const int progress = total > 0 ? static_cast<int>(std::lround(owned * 100.0 / total)) : 0;
    const Ref<nvUIEventCenter> centre = nvUIEventCenter::inst();
    const bool loaded = theme == m_main.LoadedTheme();
    Fields fields;
    fields.Set("tkey", key);
    fields.Set("theme", theme);
    fields.Set("tend", std::to_string(m_main.GetTimer()));
    fields.Set("cycle", std::to_string(m_main.HistoryCycle()));
    fields.Set("rep", std::to_string(m_main.GetIntDB(EventKey::RunPlays)));
    fields.Set("star_cur", std::to_string(loaded ? m_main.RecyclePoint() : 0));
    fields.Set("left_pack", std::to_string(CountLeftPacks()));
    fields.Set("test", centre && centre->IsTestMode() ? "1" : "0");
    fields.Set("mini_done", std::to_string(SplitCsv(m_main.GetStringDB(DB_MINI_DONE)).size()));
    fields.Set("mini_total", std::to_string(theme == m_main.GetTheme() ? m_main.GetAllMiniAlbumIDs().size() : 0));
    fields.Set("card_own", std::to_string(owned));
    fields.Set("card_total", std::to_string(total));
    fields.Set("progress", std::to_string(progress));
    fields.Set("complete", m_main.AreAllAlbumsComplete() ? "1" : "0");
    fields.Set("pack_open", std::to_string(TotalPackOpens()));
    fields.Set("draws", std::to_string(m_main.GetIntDB(DB_DRAWS)));
    fields.Set("dups", std::to_string(m_main.GetIntDB(DB_DUPS)));
    fields.Set("shard_gain", std::to_string(m_main.GetIntDB(DB_SHARD_GAIN)));
    fields.Set("shard_use", std::to_string(m_main.GetIntDB(DB_SHARD_USE)));
    const std::string done = m_main.GetStringDB(DB_DONE_DAYS);
    fields.Set("days", CycleCompleted() && !done.empty() ? done : FormatDays(GetElapsedDays()));
    fields.Set("iap_num_s", std::to_string(IapCountStart()));
    fields.Set("iap_sum_s", std::to_string(IapSumStart()));
    return fields;
}

std::vector<std::string> CCardAlbumStatsTracker::GetOrderedSrcCategories() const {
    std::vector<std::string> ordered = SRC_HEAD;
    for (const std::string& key : SplitCsv(m_main.GetStringDB(DB_SRC_KEYS)))
        if (std::find(SRC_HEAD.begin(), SRC_HEAD.end(), key) == SRC_HEAD.end() &&
            std::find(SRC_TAIL.begin(), SRC_TAIL.end(), key) == SRC_TAIL.end())
            ordered.push_back(key);
    ordered.insert(ordered.end(), SRC_TAIL.begin(), SRC_TAIL.end());
    return ordered;
}

std::string CCardAlbumStatsTracker::AppendCounterSection(const std::vector<std::string>& keys,
                                                         const char* prefix) const {
    std::vector<std::string> parts;
    for (const std::string& key : keys)
        if (const int count = m_main.GetIntDB(prefix + key); count > 0)
            parts.push_back(key + ":" + std::to_string(count));
    return Join(",", parts);
}

std::string CCardAlbumStatsTracker::AppendPairs(const std::vector<std::pair<std::string, int>>& pairs) const {
    std::vector<std::string> parts;
    for (const auto& [name, value] : pairs)
        if (value > 0) parts.push_back(name + ":" + std::to_string(value));
    return Join(",", parts);
}

std::string CCardAlbumStatsTracker::BuildLog() const {
    const std::string theme = GetReportTheme();
    std::string log =
        fmt::format("theme={}/cycle={}/days={}", theme, m_main.HistoryCycle(), FormatDays(GetElapsedDays()));
    const auto section = [&log](const char* name, const std::string& body) {
        if (!body.empty()) log += std::string("/") + name + "=" + body;
    };
    section("src", AppendCounterSection(GetOrderedSrcCategories(), DB_SRC_PREFIX));
    section("pack", AppendCounterSection(SplitCsv(m_main.GetStringDB(DB_PACK_KEYS)), DB_PACK_PREFIX));
    log += fmt::format("/draw={},dup={}/shard={}-{}", m_main.GetIntDB(DB_DRAWS), m_main.GetIntDB(DB_DUPS),
                       m_main.GetIntDB(DB_SHARD_GAIN), m_main.GetIntDB(DB_SHARD_USE));
    section("mini", m_main.GetStringDB(DB_MINI_DONE));
    int gifts = 0;
    if (m_main.BonusClaimed())
        for (const std::string& card : m_main.BonusClaimed()->GetAllKeys())
            gifts += card.starts_with(theme + "_") ? 1 : 0;
    section("cnt", AppendPairs({{"pity", m_main.GetIntDB(DB_PITY)},
                                {"jexp", m_main.GetIntDB(DB_JOKER_EXP)},
                                {"gift", gifts},
                                {"bcard", m_main.BonusCardCount()}}));
    return log;
}

std::string CCardAlbumStatsTracker::BuildSnapshotPayload() const {
    std::string log = BuildLog();
    const auto section = [&log](const char* name, const std::string& body) {
        if (!body.empty()) log += std::string("/") + name + "=" + body;
    };
    const std::string theme = GetReportTheme();
    int total = 0;
    std::vector<std::pair<std::string, int>> owned = CollectOwnedCards(theme, total);
    for (auto& [card, count] : owned) card = card.substr(theme.size() + 1);
    std::sort(owned.begin(), owned.end());
    section("card", AppendPairs(owned));
    section("shop", AppendCounterSection(SplitCsv(m_main.GetStringDB(DB_SHOP_KEYS)), DB_SHOP_PREFIX));
    section("gain", AppendCounterSection(SplitCsv(m_main.GetStringDB(DB_GAIN_KEYS)), DB_GAIN_PREFIX));
    section("left", AppendPairs(CollectLeftPacks()));
    if (const nvUIEventAlbum* bonus = m_main.BonusCards()) {
        std::vector<std::pair<std::string, int>> cards;
        for (const std::string& key : bonus->GetAllKeys())
            cards.emplace_back(SanitizeToken(key, "etc"), bonus->GetCount(key));
        std::sort(cards.begin(), cards.end());
        section("bcard", AppendPairs(cards));
    }
    section("lv", BuildLevelLayout(theme));
    return log;
}
