#include "backend/Access.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Codecs.h"
#include "engine/core/Crypto.h"
#include "engine/core/Strings.h"
#include "engine/io/Wire.h"

namespace backend {
namespace {

constexpr size_t kKeyBytes = 32, kShortestNonce = 16, kLongestNonce = 64;

/// Wrong codes in a row after which each try waits, doubling from a second up to ten minutes, and after which they are
/// refused for an hour.
constexpr int kFreeGuesses = 5, kMostGuesses = 20;
constexpr int64_t kLongestWait = 600;
/// A run of wrong codes is forgotten after an hour without one.
constexpr int64_t kGuessMemory = 3600;

void Remember(Database& db, const std::string& what) {
    db.Run(
        "INSERT INTO guesses VALUES (?, 1, ?) ON CONFLICT (what) DO UPDATE SET failures = "
        "CASE WHEN excluded.last - guesses.last > ? THEN 1 ELSE guesses.failures + 1 END, last = excluded.last",
        {what, Now(), kGuessMemory});
}

/// 0 while guessing is free; otherwise the earliest time of the next try.
int64_t NextTry(Database& db, const std::string& what) {
    const Json row = db.Row("SELECT failures, last FROM guesses WHERE what = ?", {what});
    const int64_t failures = row["failures"].AsLong(), last = row["last"].AsLong();
    if (row.IsNull() || Now() - last > kGuessMemory || failures < kFreeGuesses) return 0;
    if (failures >= kMostGuesses) return last + kGuessMemory;
    return last + std::min(int64_t{1} << std::min<int64_t>(failures - kFreeGuesses, 30), kLongestWait);
}

std::string AddressKey(const Request& request) {
    return "address:" + request.Address;
}

std::string CodeKey(const Request& request, std::string_view code) {
    return fmt::format("code:{}:{}", request.Path, code);
}

}  // namespace

std::string IssueKey(Database& db, const std::string& userId, std::string_view claim) {
    if (claim.size() < kShortestNonce || claim.size() > kLongestNonce) throw Refusal(kBadRequest, "a bad claim");
    const std::string proof = Codecs::ToHex(Crypto::Sha256(claim));
    const Json given = db.Row("SELECT key, claim FROM players WHERE uid = ?", {userId});
    if (!given.IsNull()) return Crypto::SecretsEqual(given["claim"].AsString(), proof) ? given["key"].AsString() : "";
    // A tag has only 32 bits, so among many players two would share one; support must find exactly one by it.
    std::string key;
    do {
        key = Codecs::ToHex(Crypto::RandomBytes(kKeyBytes));
    } while (!db.Row("SELECT 1 FROM players WHERE tag = ?", {Wire::SupportTag(key)}).IsNull());
    db.Run("INSERT INTO players VALUES (?, ?, ?, ?, ?)", {userId, key, Wire::SupportTag(key), proof, Now()});
    return key;
}

void CheckPlayer(const Request& request, const Wire::Fields& fields, std::string_view idField) {
    const std::string& user = Required(fields, idField);
    const Json player = request.Db.Row("SELECT key FROM players WHERE uid = ?", {user});
    if (player.IsNull()) throw Refusal(kForbidden, "that player has no key");
    if (!fields.Contains("auth")) throw Refusal(kForbidden, "not signed by the player");

    const int64_t stamp = RequiredNumber(fields, "stamp");
    if (stamp < Now() - kStampWindow || stamp > Now() + kStampWindow) throw Refusal(kForbidden, "a stale stamp");
    const std::string& nonce = Required(fields, "nonce");
    if (nonce.size() < kShortestNonce || nonce.size() > kLongestNonce) throw Refusal(kBadRequest, "a bad nonce");

    Wire::Fields signedPart = fields;
    signedPart.Remove("auth");
    if (!Crypto::SecretsEqual(Required(fields, "auth"), Wire::SignWithKey(player["key"].AsString(), signedPart))) {
        throw Refusal(kForbidden, "wrong signature");
    }
    request.Db.Run("DELETE FROM nonces WHERE time < ?", {Now() - 2 * kStampWindow});
    const Json fresh =
        request.Db.Row("INSERT OR IGNORE INTO nonces VALUES (?, ?, ?) RETURNING 1", {user, nonce, stamp});
    if (fresh.IsNull()) throw Refusal(kForbidden, "a repeated request");
}

std::string PlayerOfTag(Database& db, std::string_view tag) {
    const std::string wanted = Strings::ToUpper(Strings::Trim(tag));
    const Json players = db.Run("SELECT uid FROM players WHERE tag = ? LIMIT 2", {wanted});
    // Tags given before they were kept apart may be shared, and a guess between players would hand out the wrong save.
    if (players.Count() > 1) {
        throw std::invalid_argument(fmt::format("more than one player has the tag {}; give the player's id", wanted));
    }
    return players.Count() == 0 ? std::string() : players[0]["uid"].AsString();
}

void CheckGuesses(const Request& request, std::string_view code) {
    const int64_t next =
        std::max(NextTry(request.Db, AddressKey(request)), NextTry(request.Db, CodeKey(request, code)));
    if (next > Now())
        throw Refusal(kTooManyRequests, fmt::format("too many wrong codes; try again in {} s", next - Now()));
}

void CountWrongGuess(const Request& request, std::string_view code) {
    Remember(request.Db, AddressKey(request));
    Remember(request.Db, CodeKey(request, code));
}

}  // namespace backend
