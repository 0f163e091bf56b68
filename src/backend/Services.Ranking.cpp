#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <limits>

#include "backend/Access.h"
#include "backend/Services.h"
#include "engine/core/Strings.h"
#include "engine/io/Settings.h"

namespace backend {
namespace {

using Fields = Wire::Fields;

/// A list with fewer players than the setting "server.rankingRivals" is filled up with made-up rivals, so that a player
/// alone still sees a living ranking. Their scores grow with time, each at its own pace.
int LivelyList() {
    return Settings::GetInt("server.rankingRivals", 40);
}
/// The lists are ranked afresh this often; a client that holds the current version is told when the next is due.
constexpr int64_t kRankingPeriod = 300;
constexpr int64_t kScoreInterval = 60;
constexpr size_t kMaxAvatarPart = 24;

std::string HtmlEncode(std::string_view text) {
    std::string encoded;
    for (const char c : text) {
        switch (c) {
            case '&': encoded += "&amp;"; break;
            case '<': encoded += "&lt;"; break;
            case '>': encoded += "&gt;"; break;
            case '"': encoded += "&quot;"; break;
            case '\'': encoded += "&#39;"; break;
            default: encoded += c;
        }
    }
    return encoded;
}

uint32_t Hash(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (const char c : text) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    return hash;
}

// ---- Made-up rivals

constexpr std::array kFirst{"Gull", "Tide",  "Reef", "Cove", "Brine", "Kelp", "Drift", "Moor",
                            "Sail", "Shell", "Pier", "Wave", "Sand",  "Dune", "Buoy",  "Mast"};
constexpr std::array kSecond{"lark", "wren", "fin", "mist", "rope", "star", "bay", "foam", "crest", "song"};
constexpr std::array kBackdrops{"brown", "blue", "pink"};
constexpr std::array kCharacters{"001", "002", "003", "004", "005", "006"};
constexpr std::array kFrames{"yellow", "blue", "pink"};
constexpr std::array kMoods{" ", "smile", "heart", "star"};

struct Rival {
    std::string Uid, Nickname, Avatar;
    int Level = 0;
    int64_t Score = 0;
};

Rival MakeRival(const std::string& country, int n, int64_t now) {
    Rival rival;
    rival.Uid = fmt::format("~{}-{}", country, n);
    const uint32_t h = Hash(rival.Uid);
    rival.Nickname = fmt::format("{}{}{}", kFirst[h % kFirst.size()], kSecond[(h >> 4) % kSecond.size()], 10 + h % 90);
    rival.Avatar = fmt::format("{}|{}|{}|{}", kBackdrops[(h >> 8) % kBackdrops.size()],
                               kCharacters[(h >> 10) % kCharacters.size()], kFrames[(h >> 13) % kFrames.size()],
                               kMoods[(h >> 15) % kMoods.size()]);
    rival.Level = 3 + static_cast<int>((h >> 17) % 30);
    // A base that spreads the rivals over the ranks, and a pace of its own, both from the id, so that every server
    // process scores a rival alike. The scores start again every four weeks, as a season would.
    const int64_t base = 300 + static_cast<int64_t>((h >> 20) % 600) * (n % 10 + 1);
    const int64_t perHour = 2 + static_cast<int64_t>((h >> 3) % 40);
    constexpr int64_t kSeasonHours = 28 * 24;
    rival.Score = base + perHour * (now / 3600 % kSeasonHours);
    return rival;
}

/// Fills the country's list, and so the world's, with rivals while it has few players, and moves their scores on.
void KeepLively(Database& db, const std::string& category, const std::string& country) {
    if (country.empty() || country.size() > 8) return;
    const int64_t now = Now();
    // Looked at once a minute a list, so that a page costs no count of the whole list.
    if (db.Row("SELECT time FROM lively WHERE cg = ? AND cc = ?", {category, country})["time"].AsLong() >
        now - kScoreInterval)
        return;
    db.Run("REPLACE INTO lively VALUES (?, ?, ?)", {category, country, now});
    const int64_t players = db.Row("SELECT count(*) AS n FROM ranks WHERE cg = ? AND cc = ? AND uid NOT LIKE '~%'",
                                   {category, country})["n"]
                                .AsLong();
    const int wanted = static_cast<int>(std::max<int64_t>(0, LivelyList() - players));
    const Json stale =
        db.Row("SELECT count(*) AS n, min(time) AS t FROM ranks WHERE cg = ? AND cc = ? AND uid LIKE '~%'",
               {category, country});
    if (stale["n"].AsLong() == wanted && stale["t"].AsLong() > now - kScoreInterval) return;
    db.Run("DELETE FROM ranks WHERE cg = ? AND cc = ? AND uid LIKE '~%'", {category, country});
    for (int n = 0; n < wanted; ++n) {
        const Rival rival = MakeRival(country, n, now);
        // Names are unique, also a rival's: one that another holds already takes the next number.
        for (int tries = 0; tries < 20; ++tries) {
            const std::string nickname = tries ? fmt::format("{}{}", rival.Nickname, tries) : rival.Nickname;
            if (!db.Row("INSERT INTO profiles VALUES (?, ?, ?) ON CONFLICT DO NOTHING RETURNING uid",
                        {rival.Uid, nickname, rival.Avatar})
                     .IsNull() ||
                !db.Row("SELECT 1 FROM profiles WHERE uid = ?", {rival.Uid}).IsNull())
                break;
        }
        db.Run("REPLACE INTO ranks VALUES (?, ?, ?, ?, ?, '', ?)",
               {category, rival.Uid, country, int64_t{rival.Level}, rival.Score, now});
    }
}

// ---- Actions

Json List(const Request& request, const Fields& fields) {
    Database& db = request.Db;
    const std::string& category = Required(fields, "cg");
    const std::string& country = Required(fields, "cc_");
    const bool world = country == "w_";
    const int64_t page = RequiredNumber(fields, "grp");
    if (page < 0) throw Refusal(kBadRequest, "no such page");
    const int64_t now = Now(), version = now - now % kRankingPeriod;
    const Json base = Json::Object({{"cc", country}, {"grp", page}});
    if (RequiredNumber(fields, "utime") >= version) {
        Json reply = base;
        reply.Set("result", "noupt");
        reply.Set("utime", version + kRankingPeriod - now);
        return reply;
    }
    KeepLively(db, category, fields.Get("cc"));

    // The list's length is counted once a version; the page takes its rows first and their profiles after.
    const Json size = db.Row("SELECT version, num FROM list_sizes WHERE cg = ? AND cc = ?", {category, country});
    int64_t rows = size["num"].AsLong();
    if (size["version"].AsLong() != version) {
        rows =
            world
                ? db.Row("SELECT count(*) AS n FROM ranks WHERE cg = ?", {category})["n"].AsLong()
                : db.Row("SELECT count(*) AS n FROM ranks WHERE cg = ? AND cc = ?", {category, country})["n"].AsLong();
        db.Run("REPLACE INTO list_sizes VALUES (?, ?, ?, ?)", {category, country, version, rows});
        db.Run("DELETE FROM rank_marks WHERE cg = ? AND cc = ? AND version < ?", {category, country, version});
    }
    // A longer list is shown as its top: the game would refuse the whole of it.
    rows = std::min(rows, kListedRanks);
    Json reply = base;
    reply.Set("result", "ok");
    reply.Set("num", rows);
    reply.Set("gnum", kRankPageRows);
    reply.Set("utime", version);
    if (page >= (rows + kRankPageRows - 1) / kRankPageRows) {
        reply.Set("list", Json::Array());
        return reply;
    }
    // Where each page of this version begins, once a player has read the page before it: a page is read on from the
    // nearest beginning known, so that paging down a long list never counts its rows from the top again. The rows
    // passed over are read in the ranking's index alone, and only the page's own rows from the table.
    const Json marks = db.Run(
        "SELECT grp, score, uid FROM rank_marks WHERE cg = ? AND cc = ? AND version = ? AND grp <= ? ORDER BY grp "
        "DESC LIMIT 2",
        {category, country, version, page + 1});
    bool nextKnown = false;
    int64_t from = 0, fromScore = std::numeric_limits<int64_t>::max();
    std::string fromUser;
    for (int i = 0; i < marks.Count(); ++i) {
        const int64_t at = marks[i]["grp"].AsLong();
        if (at == page + 1) {
            nextKnown = true;
        } else if (from == 0 && fromUser.empty()) {
            from = at;
            fromScore = marks[i]["score"].AsLong();
            fromUser = marks[i]["uid"].AsString();
        }
    }
    const char* pageQuery =
        world ? "SELECT r.uid, r.level, r.cc, r.score, r.info, p.nickname, p.avatar FROM (SELECT uid FROM ranks WHERE "
                "cg = ? AND score <= ? AND (score < ? OR uid >= ?) ORDER BY score DESC, uid LIMIT ? OFFSET ?) k JOIN "
                "ranks r ON r.cg = ? AND r.uid = k.uid LEFT JOIN profiles p ON p.uid = k.uid ORDER BY r.score DESC, "
                "r.uid"
              : "SELECT r.uid, r.level, r.cc, r.score, r.info, p.nickname, p.avatar FROM (SELECT uid FROM ranks WHERE "
                "cg = ? AND cc = ? AND score <= ? AND (score < ? OR uid >= ?) ORDER BY score DESC, uid LIMIT ? OFFSET "
                "?) k JOIN ranks r ON r.cg = ? AND r.uid = k.uid LEFT JOIN profiles p ON p.uid = k.uid ORDER BY "
                "r.score DESC, r.uid";
    // One row past the page: where the next one begins.
    const int64_t take = kRankPageRows + 1, skip = (page - from) * kRankPageRows;
    const Json found =
        world ? db.Run(pageQuery, {category, fromScore, fromScore, fromUser, take, skip, category})
              : db.Run(pageQuery, {category, country, fromScore, fromScore, fromUser, take, skip, category});
    const auto mark = [&](int64_t at, const Json& row) {
        db.Run("INSERT OR IGNORE INTO rank_marks VALUES (?, ?, ?, ?, ?, ?)",
               {category, country, version, at, row["score"].AsLong(), row["uid"].AsString()});
    };
    if (found.Count() > 0 && from != page) mark(page, found[0]);
    if (found.Count() > kRankPageRows && !nextKnown) mark(page + 1, found[kRankPageRows]);
    Json list = Json::Array();
    for (int i = 0; i < found.Count() && i < kRankPageRows; ++i) {
        const Json& row = found[i];
        list.Add(Json::Array({page * kRankPageRows + i + 1, row["level"].AsLong(),
                              HtmlEncode(row["nickname"].AsString()), row["cc"].AsString(), row["score"].AsLong(),
                              row["avatar"].AsString(), row["info"].AsString(), ""}));
    }
    reply.Set("list", std::move(list));
    return reply;
}

int64_t RankOf(Database& db, const std::string& category, const std::string& user, const char* country) {
    const Json mine = db.Row("SELECT score, cc FROM ranks WHERE cg = ? AND uid = ?", {category, user});
    if (mine.IsNull()) return 0;
    const int64_t score = mine["score"].AsLong();
    const std::string cc = mine["cc"].AsString();
    const char* query =
        country ? "SELECT count(*) AS n FROM ranks WHERE cg = ? AND cc = ? AND (score > ? OR (score = ? AND uid < ?))"
                : "SELECT count(*) AS n FROM ranks WHERE cg = ? AND (score > ? OR (score = ? AND uid < ?))";
    const Json ahead =
        country ? db.Row(query, {category, cc, score, score, user}) : db.Row(query, {category, score, score, user});
    return ahead["n"].AsLong() + 1;
}

Json Rank(const Request& request, const Fields& fields) {
    Database& db = request.Db;
    const std::string& user = Required(fields, "uid");
    const std::string& category = Required(fields, "cg");
    // Only a player with a nickname is ranked, and a score is a whole number of gold.
    if (db.Row("SELECT 1 FROM profiles WHERE uid = ? AND nickname IS NOT NULL", {user}).IsNull()) {
        return Json::Object({{"ntime", Now() + kScoreInterval}, {"wrank", 0}, {"lrank", 0}});
    }
    const int64_t score = std::max<int64_t>(0, static_cast<int64_t>(Strings::ToDouble(Required(fields, "rank_val"))));
    db.Run("REPLACE INTO ranks VALUES (?, ?, ?, ?, ?, ?, ?)",
           {category, user, fields.Get("cc"), RequiredNumber(fields, "ulv"), score, fields.Get("s1"), Now()});
    KeepLively(db, category, fields.Get("cc"));
    return Json::Object({{"ntime", Now() + kScoreInterval},
                         {"wrank", RankOf(db, category, user, nullptr)},
                         {"lrank", RankOf(db, category, user, "cc")}});
}

/// Four parts joined by "|", each a short name of letters, digits or one blank.
bool IsAvatar(std::string_view avatar) {
    const std::vector<std::string> parts = Strings::Split(avatar, "|");
    return parts.size() == 4 && std::ranges::all_of(parts, [](const std::string& part) {
               return !part.empty() && part.size() <= kMaxAvatarPart && std::ranges::all_of(part, [](char c) {
                   return std::isalnum(static_cast<uint8_t>(c)) || c == ' ' || c == '_';
               });
           });
}

Json Profile(const Request& request, const Fields& fields) {
    Database& db = request.Db;
    const std::string& user = Required(fields, "uid");
    if (fields.Contains("nickname")) {
        const std::string nickname = Strings::Trim(fields.Get("nickname"));
        const std::string blocked = PackagedDocument(request, "RivetUConfig")["uconfig"]["rank_blockchrs"].AsString();
        if (!NicknameFault(nickname, blocked).empty()) return Json::Object({{"rcode", -3}});
        const Json holder = db.Row("SELECT uid FROM profiles WHERE nickname = ?", {nickname});
        if (!holder.IsNull() && holder["uid"].AsString() != user) return Json::Object({{"rcode", -1}});
        db.Run("INSERT INTO profiles (uid, nickname) VALUES (?, ?) ON CONFLICT (uid) DO UPDATE SET nickname = ?",
               {user, nickname, nickname});
        return Json::Object({{"rcode", 1}, {"nickname", HtmlEncode(nickname)}});
    }
    const std::string& avatar = Required(fields, "avata");
    if (!IsAvatar(avatar)) return Json::Object({{"rcode", -3}});
    db.Run("INSERT INTO profiles (uid, avatar) VALUES (?, ?) ON CONFLICT (uid) DO UPDATE SET avatar = ?",
           {user, avatar, avatar});
    return Json::Object({{"avata", avatar}});
}

Json Avatar(const Request& request, const Fields& fields) {
    Profile(request, fields);
    return Json::Object({{"result", "ok"}});
}

}  // namespace

std::string NicknameFault(std::string_view nickname, std::string_view blocked) {
    if (nickname != Strings::Trim(nickname)) return "blanks around it";
    size_t width = 0;
    for (size_t i = 0; i < nickname.size();) {
        const auto c = static_cast<uint8_t>(nickname[i]);
        const size_t length = c < 0x80 ? 1 : c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : 2;
        const std::string_view character = nickname.substr(i, length);
        if (c < 0x20 || c == 0x7f) return "a control character";
        if (c == '<' || c == '>') return "markup";
        if (!blocked.empty() && blocked.find(character) != std::string_view::npos) return "a blocked character";
        width += c < 0x80 ? 1 : 2;
        i += length;
    }
    if (width < 4) return "too short";
    if (width > 16) return "too long";
    return {};
}

Reply ServeRanking(const Request& request) {
    const Fields fields = TransportFields(request.Query);
    CheckGame(fields, "appid");
    Required(fields, "uid");
    CheckPlayer(request, fields);
    const std::string& act = Required(fields, "act");
    Json reply;
    if (act == "uList")
        reply = List(request, fields);
    else if (act == "uRank")
        reply = Rank(request, fields);
    else if (act == "uProfile")
        reply = Profile(request, fields);
    else if (act == "uAvata")
        reply = Avatar(request, fields);
    else
        throw Refusal(kBadRequest, "no such act");
    return TransportReply(reply);
}

}  // namespace backend
