#include "framework/online/server/ServerPass.h"

#include <map>
#include <vector>

#include "engine/core/Codecs.h"
#include "engine/core/Crypto.h"
#include "engine/core/Event.h"
#include "engine/core/Json.h"
#include "engine/io/Http.h"
#include "engine/io/Preferences.h"
#include "engine/io/Settings.h"
#include "engine/io/SystemClock.h"
#include "framework/foundation/codecs/nvBase64.h"
#include "framework/online/nvNetwork.h"
#include "framework/online/server/nvRivetMng.h"

namespace ServerPass {
namespace {

constexpr const char* kPreference = "ServerKeys";
/// Marks the claim that is kept in place of a key until the key arrives.
constexpr std::string_view kClaimMark = "claim:";
constexpr double kClaimTimeOut = 30;
constexpr size_t kNonceBytes = 16;

Keeping& Kept() {
    static Keeping keeping;
    return keeping;
}

Json Keys() {
    const Keeping& keeping = Kept();
    const Json keys = Json::Parse(keeping.Read ? keeping.Read() : Preferences::GetString(kPreference));
    return keys.IsObject() ? keys : Json::Object();
}

/// Whether the keys are on the disk now.
bool Store(const std::string& userId, const std::string& key) {
    Json keys = Keys().Clone();
    keys.Set(userId, key);
    const Keeping& keeping = Kept();
    if (keeping.Write) return keeping.Write(keys.ToString());
    Preferences::SetString(kPreference, keys.ToString());
    return Preferences::Save();
}

struct Claim {
    double StartedAt = 0;
    std::vector<std::function<void(const Signer&)>> Waiting;
};

std::map<std::string, Claim>& Claims() {
    static std::map<std::string, Claim> claims;
    return claims;
}

Signer SignerFor(const std::string& key) {
    return [key](Wire::Fields& fields) {
        if (!key.empty()) Sign(fields, key);
    };
}

void Answer(const std::string& userId, const std::string& key) {
    const auto claim = Claims().extract(userId);
    if (claim.empty()) return;
    for (const auto& then : claim.mapped().Waiting) then(SignerFor(key));
}

void Answer(const std::string& userId, const HttpReply& reply) {
    const Json document = Json::Parse(nvBase64::DecodeCrypt(reply.value_or("")));
    const std::string key = document["result"].AsString() == "ok" ? document["key"].AsString() : "";
    // Should this save fail, the claim on the disk brings the same key again at the next start.
    if (!key.empty()) Store(userId, key);
    Answer(userId, key);
}

int64_t Now() {
    const auto rivet = nvRivetMng::inst();
    const int64_t server = rivet ? rivet->GetServerTimestamp() : 0;
    return server > 0 ? server : SystemClock::UtcNow().EpochSeconds();
}

}  // namespace

void Keep(Keeping keeping) {
    Kept() = std::move(keeping);
}

std::string KeyOf(const std::string& userId) {
    const std::string kept = Keys()[userId].AsString();
    return kept.starts_with(kClaimMark) ? std::string() : kept;
}

void WithKey(const Object* owner, const std::string& userId, std::function<void(const Signer&)> then) {
    auto call = Owned(owner, std::move(then));
    if (const std::string key = KeyOf(userId); !key.empty() || userId.empty()) {
        return call(SignerFor(key));
    }
    Claim& claim = Claims()[userId];
    const double now = SystemClock::SecondsSinceBoot();
    const bool underWay = !claim.Waiting.empty() && now - claim.StartedAt < kClaimTimeOut;
    claim.Waiting.emplace_back(std::move(call));
    if (underWay) return;

    claim.StartedAt = now;
    // On the disk before it is sent, so that a claim whose reply is lost is made again with the same text. One that the
    // server heard but the disk never held would leave the id without its key for good; it waits for a save that holds.
    std::string token = Keys()[userId].AsString();
    if (token.starts_with(kClaimMark)) {
        token.erase(0, kClaimMark.size());
    } else {
        token = Codecs::ToHex(Crypto::RandomBytes(kNonceBytes));
    }
    if (!Store(userId, std::string(kClaimMark) + token)) return Answer(userId, std::string());
    const Wire::Fields fields{
        {"action", "issue"}, {"gid", Settings::GetString("server.appId")}, {"uid", userId}, {"claim", token}};
    const std::string url =
        Wire::Address("framework") + "account.php?q=" + nvBase64::Encrypt(Wire::Escaped(fields), "&");
    Http::Send(HttpRequest::Get(url, kClaimTimeOut), nullptr,
               [userId](const HttpResponse& response) { Answer(userId, ReplyOf(response)); });
}

void Sign(Wire::Fields& fields, const std::string& key) {
    fields.Set("stamp", std::to_string(Now()));
    fields.Set("nonce", Codecs::ToHex(Crypto::RandomBytes(kNonceBytes)));
    fields.Set("auth", Wire::SignWithKey(key, fields));
}

std::string SupportTag(const std::string& userId) {
    const std::string key = KeyOf(userId);
    return key.empty() ? std::string() : Wire::SupportTag(key);
}

}  // namespace ServerPass
