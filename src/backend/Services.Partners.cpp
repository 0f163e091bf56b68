#include <array>

#include "backend/Services.h"
#include "engine/core/Codecs.h"
#include "engine/core/Crypto.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/io/Settings.h"

// The partner mall, as the partner serves it: a dynamic secret for a signed client, a web code for a secret, the mall's
// pages for a code, and the player's orders for a secret.
namespace backend {
namespace {

constexpr int kUnauthorised = 401;

struct Product {
    const char* Id;
    const char* Name;
    int Price;
};
// A reward of one diamond for every hundred won.
constexpr std::array kProducts{
    Product{"mug", "바다 머그컵", 12000},
    Product{"towel", "항구 비치타월", 23500},
    Product{"lamp", "등대 무드등", 48900},
};

void Prepare(Database& db) {
    db.Run(R"(CREATE TABLE IF NOT EXISTS partner_secrets (secret TEXT PRIMARY KEY, uid TEXT, expires INTEGER))");
    db.Run(R"(CREATE TABLE IF NOT EXISTS partner_codes (code TEXT PRIMARY KEY, uid TEXT, expires INTEGER))");
    db.Run(R"(CREATE TABLE IF NOT EXISTS partner_orders (
        id INTEGER PRIMARY KEY, order_id TEXT UNIQUE, uid TEXT, payment INTEGER, commission INTEGER,
        reward INTEGER, status TEXT, created INTEGER))");
    db.Run(R"(CREATE TABLE IF NOT EXISTS partner_links (
        click_id TEXT PRIMARY KEY, account TEXT, device TEXT, delivered INTEGER, time INTEGER))");
}

Json ReadJson(const Request& request) {
    auto json = Json::TryParse(request.Body);
    if (!json || !json->IsObject()) throw Refusal(kBadRequest, "the body is not a JSON object");
    return std::move(*json);
}

Reply JsonReply(const Json& document, int status = 200) {
    return {.Body = document.ToString(), .Status = status, .ContentType = "application/json; charset=utf-8"};
}

/// The player of a dynamic secret that has not run out; empty for none.
std::string SecretOwner(Database& db, const std::string& secret) {
    if (secret.empty()) return {};
    return db.Row("SELECT uid FROM partner_secrets WHERE secret = ? AND expires > ?", {secret, Now()})["uid"]
        .AsString();
}

std::string CodeOwner(Database& db, const std::string& code) {
    if (code.empty()) return {};
    return db.Row("SELECT uid FROM partner_codes WHERE code = ? AND expires > ?", {code, Now()})["uid"].AsString();
}

std::string Escape(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '&': escaped += "&amp;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&#39;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

std::string Won(int amount) {
    std::string digits = std::to_string(amount);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
    return digits + "원";
}

constexpr const char* kStyle = R"(<style>
body { margin: 0; font-family: sans-serif; background: #fdf6ec; color: #4a3426; }
header { background: #3b8fc2; color: white; padding: 18px; font-size: 22px; font-weight: bold; }
.note { padding: 12px 18px; font-size: 15px; }
.product { display: flex; align-items: center; justify-content: space-between; margin: 10px 14px; padding: 14px;
           background: white; border-radius: 14px; box-shadow: 0 2px 4px #0002; }
.name { font-size: 18px; } .price { color: #a0522d; margin-top: 4px; }
button { font-size: 17px; border: 0; border-radius: 12px; padding: 10px 18px; background: #6abf4b; color: white; }
.back { display: block; margin: 18px auto; background: #3b8fc2; }
</style>)";

std::string Page(const std::string& title, const std::string& body) {
    return "<!doctype html><html lang=\"ko\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
           "content=\"width=device-width, initial-scale=1\"><title>" +
           Escape(title) + "</title>" + kStyle + "</head><body><header>" + Escape(title) + "</header>" + body +
           "<button class=\"back\" id=\"back\" onclick=\"quayside.post('close_webview')\">게임으로 돌아가기</button>"
           "</body></html>";
}

Reply HtmlReply(std::string html, int status = 200) {
    return {.Body = std::move(html), .Status = status, .ContentType = "text/html; charset=utf-8"};
}

Reply Expired() {
    return HtmlReply(Page("파트너 몰", "<p class=\"note\">로그인이 만료되었어요. 게임에서 다시 열어 주세요.</p>"),
                     kUnauthorised);
}

}  // namespace

Reply ServePartnerSignature(const Request& request) {
    Prepare(request.Db);
    if (!Crypto::SecretsEqual(request.Headers.Get("x-client-token"), Settings::GetString("partners.clientToken")))
        throw Refusal(kUnauthorised, "the client token is wrong");
    const std::string& user = Required(request.Query, "userId");
    const std::string secret = Codecs::ToHex(Crypto::RandomBytes(24));
    request.Db.Run("INSERT INTO partner_secrets VALUES (?, ?, ?)",
                   {secret, user, Now() + Settings::GetInt("partners.secretSeconds", 3900)});
    return JsonReply(Json::Object({{"ts", request.Query.Get("ts")}, {"msg", "ok"}, {"dynamicSecret", secret}}));
}

Reply ServePartnerAuthCode(const Request& request) {
    Prepare(request.Db);
    const Json body = ReadJson(request);
    const std::string user = body["clientUserId"].AsString();
    const bool known = body["clientId"].AsString() == Settings::GetString("partners.clientId") && !user.empty() &&
                       SecretOwner(request.Db, body["clientSecretDynamic"].AsString()) == user;
    if (!known) return JsonReply(Json::Object({{"responseType", "FAILURE"}, {"data", nullptr}}));
    const std::string code = Codecs::ToHex(Crypto::RandomBytes(16));
    const int64_t expires = Now() + Settings::GetInt("partners.codeSeconds", 600);
    request.Db.Run("INSERT INTO partner_codes VALUES (?, ?, ?)", {code, user, expires});
    return JsonReply(Json::Object(
        {{"responseType", "SUCCESS"}, {"data", Json::Object({{"webAuthCode", code}, {"expiresAt", expires * 1000}})}}));
}

Reply ServePartnerMall(const Request& request) {
    Prepare(request.Db);
    const std::string code = request.Query.Get("wac");
    if (CodeOwner(request.Db, code).empty()) return Expired();
    std::string body = "<p class=\"note\">구매하시면 게임에서 다이아를 드려요.</p>";
    for (const Product& product : kProducts) {
        body += Format(
            "<form class=\"product\" method=\"post\" action=\"buy\"><div><div class=\"name\">{0}</div><div "
            "class=\"price\">{1} · 다이아 {2}개</div></div><input type=\"hidden\" name=\"wac\" value=\"{3}\">"
            "<input type=\"hidden\" name=\"product\" value=\"{4}\"><button id=\"buy-{4}\">구매</button></form>",
            Escape(product.Name), Won(product.Price), product.Price / 100, Escape(code), product.Id);
    }
    return HtmlReply(Page("파트너 몰", body));
}

Reply ServePartnerBuy(const Request& request) {
    Prepare(request.Db);
    const std::string user = CodeOwner(request.Db, request.Form.Get("wac"));
    if (user.empty()) return Expired();
    const std::string wanted = request.Form.Get("product");
    const auto product = std::ranges::find_if(kProducts, [&](const Product& p) { return wanted == p.Id; });
    if (product == kProducts.end()) throw Refusal(kBadRequest, "no such product");
    const std::string orderId = CreatePartnerOrder(request.Db, user, product->Price);
    return HtmlReply(Page("주문 완료", Format("<p class=\"note\" id=\"done\">{0} 주문이 완료되었어요. 주문번호 {1}</p>",
                                              Escape(product->Name), orderId)));
}

Reply ServePartnerOrders(const Request& request) {
    Prepare(request.Db);
    const Json body = ReadJson(request);
    const std::string user = body["clientUserId"].AsString();
    if (body["clientId"].AsString() != Settings::GetString("partners.clientId") || user.empty() ||
        SecretOwner(request.Db, request.Headers.Get("x-shopin-dynamic-token")) != user)
        return JsonReply(Json::Object({{"status", "401"}, {"data", Json::Array()}}));
    Json rows = Json::Array();
    const Json orders = request.Db.Run("SELECT * FROM partner_orders WHERE uid = ? ORDER BY id", {user});
    for (const Json& order : orders.Items()) {
        rows.Add(Json::Object({
            {"id", order["id"].AsString()},
            {"order_id", order["order_id"].AsString()},
            {"client_user_id", user},
            {"total_payment_amount", order["payment"].AsString()},
            {"total_client_commission", order["commission"].AsString()},
            {"reward_amount", order["reward"].AsString()},
            {"reward_type", "diamond"},
            {"created_at", order["created"].AsString()},
            {"order_status", order["status"].AsString()},
        }));
    }
    return JsonReply(Json::Object({{"status", "200"}, {"data", rows}}));
}

Reply ServeBannerLanding(const Request& request) {
    return HtmlReply(Page("파트너 특가", "<p class=\"note\" id=\"landing\">오늘의 특가 상품을 만나 보세요.</p>"));
}

// ---- The account link: the partner's page, and the deep link back that it leaves for the device

Reply ServeAccountLinkPage(const Request& request) {
    const std::string clickId = request.Query.Get("click_id");
    const std::string device =
        request.Query.Get("gaid").empty() ? request.Query.Get("asid") : request.Query.Get("gaid");
    if (clickId.empty() || request.Query.Get("account_id").empty() || device.empty())
        throw Refusal(kBadRequest, "the link names no click, account or device");
    std::string body =
        "<p class=\"note\">Link your Freecash account to Quayside, and earn rewards as you play.</p>"
        "<form method=\"post\" action=\"link-account/confirm\">";
    for (const char* field : {"click_id", "account_id", "gaid", "asid", "sub1", "sub2"}) {
        body += Format("<input type=\"hidden\" name=\"{0}\" value=\"{1}\">", field, Escape(request.Query.Get(field)));
    }
    body += "<button class=\"back\" id=\"link\">Link my account</button></form>";
    return HtmlReply("<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Freecash</title>" +
                     std::string(kStyle) + "</head><body><header>Freecash</header>" + body + "</body></html>");
}

Reply ServeAccountLinkConfirm(const Request& request) {
    Prepare(request.Db);
    const std::string device = request.Form.Get("gaid").empty() ? request.Form.Get("asid") : request.Form.Get("gaid");
    ConfirmAccountLink(request.Db, Required(request.Form, "click_id"), Required(request.Form, "account_id"), device);
    return HtmlReply("<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Freecash</title>" +
                     std::string(kStyle) +
                     "</head><body><header>Freecash</header><p class=\"note\" id=\"linked\">Your account is "
                     "linked. Go back to Quayside to collect your reward.</p></body></html>");
}

Reply ServeAccountDeepLink(const Request& request) {
    Prepare(request.Db);
    const Json waiting =
        request.Db.Row("SELECT click_id FROM partner_links WHERE device = ? AND delivered = 0 ORDER BY time DESC",
                       {Required(request.Query, "device")});
    if (waiting.IsNull()) return JsonReply(Json::Object());
    request.Db.Run("UPDATE partner_links SET delivered = 1 WHERE click_id = ?", {waiting["click_id"].AsString()});
    return JsonReply(Json::Object({{"fc-link", "true"}, {"click_id", waiting["click_id"].AsString()}}));
}

void ConfirmAccountLink(Database& db, const std::string& clickId, const std::string& accountId,
                        const std::string& device) {
    Prepare(db);
    if (clickId.empty() || device.empty()) throw Refusal(kBadRequest, "the link names no click or device");
    db.Run("INSERT OR IGNORE INTO partner_links VALUES (?, ?, ?, 0, ?)", {clickId, accountId, device, Now()});
}

std::string CreatePartnerOrder(Database& db, const std::string& userId, int payment) {
    Prepare(db);
    const std::string orderId = "SO" + RandomDigits(10);
    db.Run(
        "INSERT INTO partner_orders (order_id, uid, payment, commission, reward, status, created) "
        "VALUES (?, ?, ?, ?, ?, 'paid', ?)",
        {orderId, userId, payment, payment / 20, payment / 100, Now()});
    return orderId;
}

bool RefundPartnerOrder(Database& db, const std::string& orderId) {
    Prepare(db);
    if (db.Row("SELECT 1 FROM partner_orders WHERE order_id = ? AND status = 'paid'", {orderId}).IsNull()) return false;
    db.Run("UPDATE partner_orders SET status = 'refund' WHERE order_id = ?", {orderId});
    return true;
}

}  // namespace backend
