#include "backend/Services.h"
#include "backend/Access.h"
#include "engine/core/Codecs.h"
#include "engine/core/Crypto.h"
#include "engine/core/Strings.h"
#include "engine/io/Settings.h"

namespace backend {
namespace {

using Fields = Wire::Fields;

constexpr int kIdDigits = 12;

std::string Hide(std::string_view text) {
    return Wire::Scramble(text, Settings::GetString("server.purchaseKey"));
}

std::string Reveal(std::string_view text) {
    return Wire::Unscramble(text, Settings::GetString("server.purchaseKey"));
}

std::string AccountOf(Database& db, const std::string& user) {
    db.Run("INSERT OR IGNORE INTO accounts VALUES (?, ?)", {RandomDigits(kIdDigits), user});
    return db.Row("SELECT xid FROM accounts WHERE uid = ?", {user})["xid"].AsString();
}

bool IsLinked(Database& db, const Fields& fields) {
    return !db.Row("SELECT 1 FROM accounts WHERE xid = ? AND uid = ?",
                   {Reveal(fields.Get("xid")), Required(fields, "uid")})
                .IsNull();
}

Json FindUnfinished(Database& db, const Fields& fields) {
    return db.Row(
        "SELECT * FROM purchases WHERE CAST(idx AS TEXT) = ? AND orderno = ? AND xid = ? AND state != 'finished'",
        {Reveal(Required(fields, "idx")), Reveal(Required(fields, "orderno")), Reveal(fields.Get("xid"))});
}

/// A product stays listed until the game finishes it, so one whose reply was lost is delivered again.
Fields List(Database& db, const Fields& fields) {
    if (!IsLinked(db, fields)) return {{"result", "Logout"}};
    const Json waiting = db.Run("SELECT * FROM purchases WHERE xid = ? AND state != 'finished' ORDER BY idx",
                                {Reveal(fields.Get("xid"))});
    if (waiting.Count() == 0) return {{"result", "NoPayment"}};

    std::vector<std::string> products;
    for (const Json& purchase : waiting.Items()) {
        std::string product;
        for (const char* column : {"idx", "orderno", "sku", "price", "items", "quantity", "title"}) {
            product += Hide(purchase[column].AsString()) + ",";
        }
        products.push_back(product + Crypto::Md5Hex(product));
    }
    return {{"result", "PurchasedList"}, {"skus", Strings::Join("||", products)}};
}

/// A consumed product is handed over again until it is finished, so that one whose reply was lost still arrives; the
/// device keeps the mark that stops a second grant.
Fields Consume(Database& db, const Fields& fields) {
    const Json purchase = FindUnfinished(db, fields);
    if (purchase.IsNull() || !IsLinked(db, fields)) return {{"result", "NotFound"}};
    db.Run("UPDATE purchases SET state = 'consumed' WHERE idx = ?", {purchase["idx"].AsLong()});
    return {{"result", "ConsumeOK"}, {"items", Hide(purchase["items"].AsString())}};
}

Fields Finish(Database& db, const Fields& fields) {
    const Json purchase = FindUnfinished(db, fields);
    if (purchase["state"].AsString() != "consumed" || !IsLinked(db, fields)) return {{"result", "NotFound"}};
    db.Run("UPDATE purchases SET state = 'finished' WHERE idx = ?", {purchase["idx"].AsLong()});
    return {{"result", "FinishOK"}};
}

Fields CheckId(Database& db, const Fields& fields) {
    if (IsLinked(db, fields)) return {{"result", "CheckID"}};
    return {{"result", "NewID"}, {"xid", Hide(AccountOf(db, fields.Get("uid")))}};
}

Fields Answer(Database& db, const Fields& fields) {
    const std::string& act = Required(fields, "act");
    if (act == "PurchasedList") return List(db, fields);
    if (act == "Consume") return Consume(db, fields);
    if (act == "Finish") return Finish(db, fields);
    if (act == "CheckID") return CheckId(db, fields);
    throw Refusal(kBadRequest, "no such act");
}

}  // namespace

Reply ServePurchases(const Request& request) {
    const std::string query = Reveal(Required(request.Form.empty() ? request.Query : request.Form, "q"));
    CheckSignature("purchaseRequest", {{"query", query}, {"pkey", Required(request.Query, "hkey")}});
    const Fields fields = Wire::Parse(query);
    CheckGame(fields, "app");
    CheckPlayer(request, fields);

    Fields answer = Answer(request.Db, fields);
    for (auto& [name, value] : answer) value = Codecs::UrlEscape(value);
    const std::string text = Wire::Join(answer);
    const std::string signature = Wire::Sign("purchaseReply", {{"app", fields.Get("app")}, {"text", text}});
    return {Wire::Join({{"q", Hide(text)}, {"hkey", signature}})};
}

std::string CreatePurchase(Database& db, const ExternalPurchase& purchase) {
    const Json rows = ParseItems(purchase.Items);
    std::vector<std::string> items;
    for (const Json& row : rows.Items()) items.push_back(Strings::Join(":", row.AsStrings()));

    const std::string account = AccountOf(db, purchase.UserId);
    db.Run(
        "INSERT INTO purchases (xid, orderno, sku, title, price, quantity, items, state) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, 'paid')",
        {account, RandomDigits(kIdDigits), purchase.Sku, purchase.Title, purchase.Price, purchase.Quantity,
         Strings::Join(",", items)});
    return account;
}

}  // namespace backend
