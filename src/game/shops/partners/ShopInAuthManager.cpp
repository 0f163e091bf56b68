#include "game/shops/partners/ShopInAuthManager.h"

#include <algorithm>

#include "engine/core/Codecs.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/io/Http.h"
#include "engine/io/Settings.h"
#include "engine/io/Wire.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "framework/foundation/time/nvDateTime.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"
#include "game/shops/partners/WebViewManager.h"
#include "platform/Device.h"
#include "platform/Platform.h"
#include "platform/WebView.h"

REGISTER_COMPONENT(ShopInAuthManager, Component);

namespace {

constexpr const char* kSecret = "shopin_dynamic_secret";
constexpr const char* kSecretTimer = "shopin_dynamic_secret_timer";
constexpr const char* kCode = "shopin_web_auth_code";
constexpr const char* kCodeTimer = "shopin_web_auth_code_timer";
constexpr const char* kRewarded = "shopin_reward_orderid";
constexpr const char* kRefunded = "shopin_refund_orderid";
constexpr const char* kLogCode = "Shopin";

HttpRequest JsonPost(const std::string& url, const Json& body, float timeout = 30) {
    return HttpRequest::Post(url, body.ToString(), "application/json", timeout);
}

}  // namespace

void ShopInAuthManager::Describe(Schema<ShopInAuthManager>& schema) {
    schema.Field("_pendingObjList", &ShopInAuthManager::_pendingObjList)
        .Optional("Money", &ShopInAuthManager::Money)
        .Handler("OnClickWebView", &ShopInAuthManager::OnClickWebView);
}

void ShopInAuthManager::Awake() {
    // The account values are settings of the installation, and the partner's addresses those of the server's.
    clientId = Settings::GetString("partners.clientId");
    signatureToken = Settings::GetString("partners.clientToken");
    testUserID = Settings::GetString("partners.testUserId", "927238-NBYM4958");
    signatureUrl = Wire::Address("partnerSignature");
    webAuthCodeUrl = Wire::Address("partnerAuthCode");
    webRequestUrl = Wire::Address("partnerMall");
    testBuyUrl = Wire::Address("partnerStagingMall");
    checkOrderUrl = Wire::Address("partnerOrders");
}

void ShopInAuthManager::Start() {
    GetNode()->SetActive(IsOfferWallActive());
}

void ShopInAuthManager::OnEnable() {
    // Orders paid while a check was cut short, or the game was killed, are paid at the next opening, for a player who
    // has been to the mall.
    if (!IsOfferWallActive() || !Player::inst() || Player::DB2->GetString(kSecretTimer).empty()) return;
    if (!IsExpiredDynamicSecret()) xDynamicSecret = Player::DB2->GetString(kSecret);
    OrderCheck();
}

bool ShopInAuthManager::IsOfferWallActive() {
    geo = Strings::ToLower(Platform::Get<Device>().Region());
    return geo == "kr";
}

bool ShopInAuthManager::IsTestMode() {
    return Main::IsTestMode();
}

std::vector<std::string> ShopInAuthManager::AllowedHosts() const {
    std::vector<std::string> hosts = Settings::Get("partners.hosts").AsStrings();
    for (const std::string* url : {&webRequestUrl, &testBuyUrl})
        if (const std::string host = WebAddresses::HostOf(*url); !host.empty()) hosts.push_back(host);
    return hosts;
}

// ---- Settings and credentials

void ShopInAuthManager::CheckInit() {
    Init(IsTestMode() ? testUserID : (Player::inst() ? Player::inst()->GetID() : std::string()));
}

void ShopInAuthManager::Init(const std::string& userId) {
    xUserId = userId;
    isInit = true;
}

bool ShopInAuthManager::CheckSettingValidate() const {
    return isInit && !xUserId.empty() && !clientId.empty() && !signatureUrl.empty() && !webAuthCodeUrl.empty() &&
           !webRequestUrl.empty() && !checkOrderUrl.empty() && !signatureToken.empty();
}

bool ShopInAuthManager::IsExpiredDynamicSecret() const {
    const int64_t expiry = Strings::ParseLong(Player::DB2->GetString(kSecretTimer)).value_or(0);
    return expiry == 0 || expiry <= nvDateTime::GetUnixTimestampUtc();
}

bool ShopInAuthManager::IsExpiredWebAuthCode() const {
    const int64_t expiry = Strings::ParseLong(Player::DB2->GetString(kCodeTimer)).value_or(0) / 1000;
    return expiry == 0 || expiry <= nvDateTime::GetUnixTimestampUtc();
}

bool ShopInAuthManager::CheckDynamicSecretValidate() const {
    return !IsExpiredDynamicSecret() && !xDynamicSecret.empty();
}

bool ShopInAuthManager::CheckWebAuthCodeValidate() const {
    return !IsExpiredWebAuthCode() && !xWebAuthCode.empty();
}

void ShopInAuthManager::OnExpired(bool webCode) {
    if (webCode) {
        Player::DB2->SetString(kCode, "");
        Player::DB2->SetString(kCodeTimer, "");
        xWebAuthCode.clear();
    } else {
        Player::DB2->SetString(kSecret, "");
        Player::DB2->SetString(kSecretTimer, "");
        xDynamicSecret.clear();
    }
}

std::string ShopInAuthManager::GetTimestampUTC() {
    return nvDateTime::UtcNow().ToString("yyyyMMddHH");
}

Routine ShopInAuthManager::RequestDynamicSecret(std::string userId) {
    const std::string url = signatureUrl + Codecs::UrlEscape(userId) + "&ts=" + GetTimestampUTC();
    HttpRequest request = HttpRequest::Get(url);
    request.Headers.emplace_back("x-client-token", signatureToken);
    const HttpResponse response = co_await Http::Send(std::move(request));
    const auto reply = response.Ok() ? Json::TryParse(response.Body) : std::nullopt;
    const std::string secret = reply ? (*reply)["dynamicSecret"].AsString() : std::string();
    if (secret.empty()) {
        Main::SendLog(kLogCode, "DynamicSecret 요청 실패 : " + (response.Ok() ? "unreadable reply" : response.Error));
        Player::DB2->SetString(kSecret, "");
        Player::DB2->SetString(kSecretTimer, "");
        co_return;
    }
    xDynamicSecret = secret;
    Player::DB2->SetString(kSecret, secret);
    Player::DB2->SetString(kSecretTimer,
                           std::to_string(nvDateTime::GetUnixTimestampUtc(dynamicSecretValidateHours * 3600)));
}

Routine ShopInAuthManager::SendAuthRequest(int retryCount) {
    if (!CheckDynamicSecretValidate()) {
        Main::SendLog(kLogCode, "SendAuthRequest Error xDynamicSecret");
        Log::Warning("SendAuthRequest xDynamicSecret == null ");
        co_return;
    }
    const Json body = Json::Object({{"clientId", clientId},
                                    {"clientSecretDynamic", xDynamicSecret},
                                    {"clientUserId", xUserId},
                                    {"gender", ""},
                                    {"birthYear", 0}});
    const HttpResponse response = co_await Http::Send(JsonPost(webAuthCodeUrl, body));
    if (!response.Ok()) {
        Main::SendLog(kLogCode, "WebAuthCode Request Failed: " + response.Error);
        Player::DB2->SetString(kCode, "");
        Player::DB2->SetString(kCodeTimer, "");
        co_return;
    }
    const Json reply = Json::TryParse(response.Body).value_or(Json());
    if (reply["responseType"].AsString() == "FAILURE" || !reply.IsObject()) {
        if (retryCount > 0) {
            Log::Warning("SendAuthRequest retry limit reached");
            co_return;
        }
        // The secret may have lapsed at the partner first: one new one, one more try.
        co_await RequestDynamicSecret(xUserId);
        co_await SendAuthRequest(1);
        co_return;
    }
    xWebAuthCode = reply["data"]["webAuthCode"].AsString();
    Player::DB2->SetString(kCode, xWebAuthCode);
    Player::DB2->SetString(kCodeTimer, std::to_string(reply["data"]["expiresAt"].AsLong()));
}

Routine ShopInAuthManager::CheckCredentials() {
    if (IsExpiredDynamicSecret()) {
        OnExpired(false);
        co_await RequestDynamicSecret(xUserId);
    } else {
        xDynamicSecret = Player::DB2->GetString(kSecret);
    }
    if (IsExpiredWebAuthCode()) {
        OnExpired(true);
        co_await SendAuthRequest(0);
    } else {
        xWebAuthCode = Player::DB2->GetString(kCode);
    }
}

// ---- Opening the mall

void ShopInAuthManager::SetPending(bool pending) const {
    for (const Ref<Node>& object : _pendingObjList)
        if (object) object->SetActive(pending);
}

void ShopInAuthManager::OnClickWebView() {
    SetPending(true);
    CheckInit();
    // Without its settings the mall cannot open; the waiting mark must not stay up for it.
    if (!CheckSettingValidate()) {
        Log::Warning("[Shopin] The partner mall is not configured");
        return SetPending(false);
    }
    m_open.Stop();
    m_open = StartRoutine(OnClickWebViewRoutine(IsTestMode()));
}

Routine ShopInAuthManager::OnClickWebViewRoutine(bool testBuy) {
    OnExpired(true);
    if (geo != "kr") {
        SetPending(false);
        GetNode()->SetActive(false);
        co_return;
    }
    co_await CheckCredentials();
    if (CheckSettingValidate()) {
        const std::string code = Player::DB2->GetString(kCode);
        if (code.empty()) {
            Main::SendLog(kLogCode, "WebAuthCode is missing. Cannot open WebView.");
        } else if (const auto view = Main::GetUI<WebViewManager>("PartnerMall")) {
            view->StartWebView(this, (testBuy ? testBuyUrl : webRequestUrl) + Codecs::UrlEscape(code));
        }
    }
    SetPending(false);
}

// ---- Orders

void ShopInAuthManager::OnClickSendWebHook() {
    if (CheckDynamicSecretValidate()) OrderCheck();
}

void ShopInAuthManager::OrderCheck() {
    if (!isInit || xUserId.empty()) CheckInit();
    if (m_checking) return;
    m_orders = StartRoutine(OrderCheckRoutine());
}

Routine ShopInAuthManager::OrderCheckRoutine() {
    m_checking = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_checking};
    if (!CheckDynamicSecretValidate()) co_await RequestDynamicSecret(xUserId);
    const Json body = Json::Object({{"clientId", clientId}, {"clientUserId", xUserId}});
    std::string error;
    for (int attempt = 1; attempt <= maxRetryCount; ++attempt) {
        HttpRequest request = JsonPost(checkOrderUrl, body, static_cast<float>(timeoutSeconds));
        request.Headers.emplace_back("X-Shopin-Dynamic-Token", xDynamicSecret);
        const HttpResponse response = co_await Http::Send(std::move(request));
        if (response.Ok()) {
            OnOrderCheckSuccess(response.Body);
            co_return;
        }
        error = response.Error;
        if (attempt < maxRetryCount) co_await RealSeconds(static_cast<float>(1 << (attempt - 1)));
    }
    OnOrderCheckFail(error);
}

void ShopInAuthManager::OnOrderCheckFail(const std::string& error) {
    Main::SendLog(kLogCode, "[Shopin Failure] Webhook Request Failed: " + error);
}

bool ShopInAuthManager::CheckNewOrder(const std::string& orderId, bool refund) {
    // Whole ids: "23" is not among "123,".
    const std::vector<std::string> known = Strings::Split(Player::DB2->GetString(refund ? kRefunded : kRewarded), ',');
    return std::ranges::find(known, orderId) == known.end();
}

int ShopInAuthManager::Parse(std::string_view text) {
    const std::string_view whole = text.substr(0, text.find('.'));
    int64_t value = 0;
    for (const char c : whole)
        if (c >= '0' && c <= '9') value = std::min<int64_t>(value * 10 + (c - '0'), INT32_MAX);
    return static_cast<int>(whole.find('-') != std::string_view::npos ? -value : value);
}

void ShopInAuthManager::OnOrderCheckSuccess(const std::string& reply) {
    const auto parsed = Json::TryParse(reply);
    if (!parsed || !parsed->IsObject()) {
        Main::SendLog(kLogCode, "[Shopin Success] Failed to parse response json.");
        return;
    }
    if ((*parsed)["status"].AsString() != "200") return;
    bool changed = false;
    for (const Json& row : (*parsed)["data"].Items()) {
        const std::string orderId = row["order_id"].AsString();
        // An order without an id could never be told apart from the next one.
        if (orderId.empty() || orderId.find(',') != std::string::npos) continue;
        const std::string status = row["order_status"].AsString();
        if (status == "paid") {
            if (!CheckNewOrder(orderId, false)) continue;
            OnRewarded(row);
            changed = true;
        } else if (status == "refund") {
            if (!CheckNewOrder(orderId, true)) continue;
            OnRefunded(row);
            changed = true;
        } else {
            Main::SendLog(kLogCode, "[Shopin] Unknown result for OrderID: " + orderId);
        }
    }
    // The diamonds and the marks of the orders that paid them reach the disk together.
    if (changed) nvEncryptDBMng::Save();
}

void ShopInAuthManager::OnRewarded(const Json& row) {
    const int reward = Parse(row["reward_amount"].AsString());
    if (reward > 0) {
        if (Money) {
            Money->Add("diamond", reward, GetNode()->Position());
        } else {
            MoneyPanel::Grant("diamond", reward);
        }
    }
    Player::inst()->Shopin_Reward_Log(row["order_id"].AsString(), reward, Parse(row["total_payment_amount"].AsString()),
                                      Parse(row["total_client_commission"].AsString()));
}

void ShopInAuthManager::OnRefunded(const Json& row) {
    Player::DB2->AddString(kRefunded, row["order_id"].AsString() + ",");
    Player::DB2->AddInt("shopin_refund_total", Parse(row["reward_amount"].AsString()));
    Player::DB2->AddInt("shopin_payment_total", -Parse(row["total_payment_amount"].AsString()));
    Player::DB2->AddInt("shopin_commission_total", -Parse(row["total_client_commission"].AsString()));
}
