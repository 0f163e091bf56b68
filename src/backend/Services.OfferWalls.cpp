#include "backend/Services.h"

// The offer walls, as their services keep them: what a device's player has earned on each wall, and spends made once
// for their ids however often they are asked.
namespace backend {
namespace {

void Prepare(Database& db) {
    db.Run(R"(CREATE TABLE IF NOT EXISTS offerwall_balances (
        user TEXT, wall TEXT, currency TEXT, balance INTEGER, PRIMARY KEY (user, wall, currency)))");
    db.Run(R"(CREATE TABLE IF NOT EXISTS offerwall_spends (spend_id TEXT PRIMARY KEY, user TEXT, amount INTEGER))");
}

Json ReadJson(const Request& request) {
    auto json = Json::TryParse(request.Body);
    if (!json || !json->IsObject()) throw Refusal(kBadRequest, "the body is not a JSON object");
    return std::move(*json);
}

Reply JsonReply(const Json& document) {
    return {.Body = document.ToString(), .ContentType = "application/json; charset=utf-8"};
}

const std::string& NonEmpty(const std::string& text, const char* what) {
    if (text.empty()) throw Refusal(kBadRequest, std::string("no ") + what);
    return text;
}

int64_t BalanceOf(Database& db, const std::string& user, const std::string& wall, const std::string& currency) {
    return db
        .Row("SELECT balance FROM offerwall_balances WHERE user = ? AND wall = ? AND currency = ?",
             {user, wall, currency})["balance"]
        .AsLong();
}

void SetBalance(Database& db, const std::string& user, const std::string& wall, const std::string& currency,
                int64_t balance) {
    db.Run("INSERT OR REPLACE INTO offerwall_balances VALUES (?, ?, ?, ?)", {user, wall, currency, balance});
}

}  // namespace

Reply ServeOfferWallBalance(const Request& request) {
    Prepare(request.Db);
    const std::string user = NonEmpty(request.Query.Get("user"), "user");
    return JsonReply(Json::Object(
        {{"balance", BalanceOf(request.Db, user, request.Query.Get("wall"), request.Query.Get("currency"))}}));
}

Reply ServeOfferWallEarn(const Request& request) {
    Prepare(request.Db);
    const Json body = ReadJson(request);
    const std::string user = NonEmpty(body["user"].AsString(), "user"), wall = body["wall"].AsString(),
                      currency = body["currency"].AsString();
    const int64_t amount = body["amount"].AsLong();
    if (amount < 1) throw Refusal(kBadRequest, "nothing earned");
    return JsonReply(Json::Object({{"balance", EarnOnOfferWall(request.Db, user, wall, currency, amount)}}));
}

int64_t EarnOnOfferWall(Database& db, const std::string& user, const std::string& wall, const std::string& currency,
                        int64_t amount) {
    Prepare(db);
    SetBalance(db, user, wall, currency, BalanceOf(db, user, wall, currency) + amount);
    return BalanceOf(db, user, wall, currency);
}

Reply ServeOfferWallSpend(const Request& request) {
    Prepare(request.Db);
    const Json body = ReadJson(request);
    const std::string user = NonEmpty(body["user"].AsString(), "user"), wall = body["wall"].AsString(),
                      currency = body["currency"].AsString(), spendId = NonEmpty(body["spendId"].AsString(), "spend");
    const int64_t amount = body["amount"].AsLong();
    // Asked again, a spend answers as it did the first time.
    if (const Json spent = request.Db.Row("SELECT user FROM offerwall_spends WHERE spend_id = ?", {spendId});
        !spent.IsNull())
        return JsonReply(Json::Object({{"done", spent["user"].AsString() == user}}));
    const int64_t balance = BalanceOf(request.Db, user, wall, currency);
    if (amount < 1 || amount > balance) return JsonReply(Json::Object({{"done", false}}));
    SetBalance(request.Db, user, wall, currency, balance - amount);
    request.Db.Run("INSERT INTO offerwall_spends VALUES (?, ?, ?)", {spendId, user, amount});
    return JsonReply(Json::Object({{"done", true}}));
}

}  // namespace backend
