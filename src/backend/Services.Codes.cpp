#include "backend/Services.h"
#include "backend/Access.h"
#include "engine/core/Codecs.h"
#include "engine/core/Strings.h"

namespace backend {
namespace {

constexpr int kCodeDigits = 10;

/// A redemption is answered again, with the same time, until the game confirms it: a lost reply loses nothing.
Json Redeem(Database& db, const std::string& category, const std::string& code, const std::string& user) {
    const auto result = [](const char* word) { return Json::Object({{"result", word}}); };
    const Json offer = db.Row("SELECT * FROM codes WHERE category = ? AND code = ?", {category, code});
    if (offer.IsNull()) return result("empty");
    if (!offer["ready"].AsBool()) return result("ready");

    Json redemption =
        db.Row("SELECT * FROM redemptions WHERE category = ? AND code = ? AND uid = ?", {category, code, user});
    if (redemption.IsNull()) {
        const Json used =
            db.Row("SELECT count(*) n FROM redemptions WHERE category = ? AND code = ?", {category, code});
        if (used["n"].AsInt() >= offer["uses"].AsInt()) return result("success");
        redemption =
            db.Row("INSERT INTO redemptions VALUES (?, ?, ?, ?, 0) RETURNING *", {category, code, user, Now()});
    }
    if (redemption["confirmed"].AsBool()) return result("success");

    Json reply = result("response");
    reply.Set("items", Codecs::ToBase64(offer["items"].AsString()));
    if (!category.empty()) reply.Set("utime", redemption["time"].AsString());
    return reply;
}

Reply ServeCodes(const Request& request, Wire::Fields fields, const std::string& category, const char* scheme) {
    Database& db = request.Db;
    CheckGame(fields);
    const std::string action = Required(fields, "action");
    if (action == "ecode") {
        AddLog(db, scheme, fields);
        return {"OK"};
    }
    const std::string code = fields.Get("code"), user = Required(fields, "uid");
    if (action == "success") {
        CheckPlayer(request, fields);
        db.Run("UPDATE redemptions SET confirmed = 1 WHERE category = ? AND code = ? AND uid = ?",
               {category, code, user});
        return {"OK"};
    }
    if (action != "request") throw Refusal(kBadRequest, "no such action");

    CheckSignature(scheme, fields);
    CheckPlayer(request, fields);
    CheckGuesses(request, category + ":" + code);
    Json reply = Redeem(db, category, code, user);
    if (reply["result"].AsString() == "empty") CountWrongGuess(request, category + ":" + code);
    fields.Set("items", reply["items"].AsString());
    fields.Set("utime", reply["utime"].AsString());
    reply.Set("pkey", Wire::Sign("codeReply", fields));
    return TransportReply(reply);
}

}  // namespace

Reply ServeSupportCodes(const Request& request) {
    return ServeCodes(request, TransportFields(request.Query), "", "supportCode");
}

Reply ServeCoupons(const Request& request) {
    const Wire::Fields fields = TransportFields(request.Query);
    return ServeCodes(request, fields, Required(fields, "cg"), "coupon");
}

Json ParseItems(std::string_view items) {
    Json rows = Json::Array();
    for (const std::string& item : Strings::Split(items, ',')) {
        const auto parts = Strings::Split(item, ':');
        if (parts.size() != 2 || Strings::IsBlank(parts[0]) || Strings::ParseInt(parts[1]).value_or(0) < 1) {
            throw std::invalid_argument("items are written like gold:500,diamond:20");
        }
        rows.Add(Json::Array({Strings::Trim(parts[0]), Strings::ToInt(parts[1])}));
    }
    return rows;
}

std::string CreateCode(Database& db, const CodeOffer& offer) {
    const std::string code = offer.Code.empty() ? RandomDigits(kCodeDigits) : offer.Code;
    db.Run("REPLACE INTO codes VALUES (?, ?, ?, ?, ?)",
           {offer.Category, code, ParseItems(offer.Items).ToString(), offer.Uses, offer.Ready ? 1 : 0});
    return code;
}

}  // namespace backend
