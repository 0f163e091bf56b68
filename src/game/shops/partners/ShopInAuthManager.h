#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/scene/Component.h"

class MoneyPanel;
class Node;

/// The partner mall behind the free-charge screen's "shopin" button, offered in Korea. It fetches a dynamic secret
/// from the signature service and a web code from the partner's gateway, opens the mall in a web view with the code,
/// and when the view closes asks the gateway for the player's orders: each new paid one pays its reward in diamonds,
/// granted in the same save that marks it paid. Refunds are recorded; diamonds paid are not taken back.
class ShopInAuthManager : public Component {
public:
    static void Describe(Schema<ShopInAuthManager>& schema);

    /// Whether the device's region is Korea.
    bool IsOfferWallActive();
    static bool IsTestMode();
    void CheckInit();
    void Init(const std::string& userId);
    bool CheckSettingValidate() const;
    bool IsExpiredDynamicSecret() const;
    bool IsExpiredWebAuthCode() const;
    bool CheckDynamicSecretValidate() const;
    bool CheckWebAuthCodeValidate() const;
    void OnExpired(bool webCode);
    /// UTC now as "yyyyMMddHH".
    static std::string GetTimestampUTC();

    void OnClickWebView();
    void SetPending(bool pending) const;
    /// Checks the orders, when the dynamic secret is valid.
    void OnClickSendWebHook();
    void OnWebViewClose() { OnClickSendWebHook(); }
    /// Checks the orders, asking for a secret first when needed.
    void OrderCheck();

    /// True when the list of rewarded (or refunded) orders does not hold this very id.
    static bool CheckNewOrder(const std::string& orderId, bool refund);
    /// The decimal digits up to the first ".", negative with a "-" before it.
    static int Parse(std::string_view text);
    void OnOrderCheckSuccess(const std::string& reply);
    void OnOrderCheckFail(const std::string& error);
    bool IsCheckingOrders() const { return m_checking; }

    /// The hosts whose pages the mall's web view loads: those of the mall's addresses and the setting
    /// "partners.hosts".
    std::vector<std::string> AllowedHosts() const;

    std::string clientId, signatureUrl, webAuthCodeUrl, webRequestUrl, checkOrderUrl, testBuyUrl;
    std::string testUserID;
    int dynamicSecretValidateHours = 1;
    int timeoutSeconds = 10;
    int maxRetryCount = 3;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    Routine RequestDynamicSecret(std::string userId);
    Routine SendAuthRequest(int retryCount);
    Routine CheckCredentials();
    Routine OnClickWebViewRoutine(bool testBuy);
    Routine OrderCheckRoutine();
    void OnRewarded(const Json& row);
    void OnRefunded(const Json& row);

    std::vector<Ref<Node>> _pendingObjList;
    Ref<MoneyPanel> Money;
    std::string signatureToken;
    RoutineHandle m_open, m_codeRequest, m_orders;
    bool isInit = false;
    bool m_checking = false;
    std::string xDynamicSecret, xWebAuthCode, xUserId;
    std::string geo;
};
