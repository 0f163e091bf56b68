#pragma once

#include <set>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/OrderedMap.h"
#include "framework/foundation/nvSingleton.h"

/// The attribution service: it sends marketing events, keeps the inviter's code that an install campaign carries, and
/// passes deep links on. While the SDK's purchase connector reports purchases, hand-made purchase events are dropped.
class nvAFlyerMng : public nvSingleton<nvAFlyerMng> {
public:
    using Parameters = OrderedMap<std::string, std::string>;
    using Text = const std::string&;

    static void Describe(Schema<nvAFlyerMng>& schema);

    bool IsEnable() const;
    void SetEnable(bool enable);
    /// `Log` sends every event but the purchase event.
    static bool IsValid(Text event);

    /// With one parameter named like the event.
    void Log(Text event, int value) { Log(event, event, value); }
    void Log(Text event, Text parameter, Text value = "1") { Log(event, Parameters{{parameter, value}}); }
    void Log(Text event, Text parameter, int value) { Log(event, parameter, std::to_string(value)); }
    void Log(Text event, const Parameters& parameters);
    /// Also sends the purchase event, unless the connector reports that product.
    void EventLog(Text event, const Parameters& parameters);
    /// Asks the SDK again for a deep link that brought the player back; it arrives through `OnOneLink`.
    void CheckDeepLink();
    void InAppPurchaseLog(Text productId, Text currency, Text price);
    bool IsConnectorPurchase(Text productId) const;
    /// Only Apple's connector needs to be told.
    void OnAppleTransaction(Text productId, Text transactionId, bool consumable) {}

    /// Has an install campaign's inviter reported to the server log as well.
    void GetInvite() { m_bInvite = true; }

    /// The parameters of a link that opened the app.
    Event<const Json&> OnOneLink;

    bool IsDebug = false;
    bool UsePurchaseConnector = true;
    /// Products that are reported by hand although the connector runs.
    std::set<std::string> s_setManualPurchase;

protected:
    void Start() override;

private:
    void StartPurchaseConnector();
    void StopObserving();
    void OnConversionData(Text text);

    bool m_bInvite = false;
    bool m_bEnable = true;
    bool s_bPurchaseConnector = false;
};
