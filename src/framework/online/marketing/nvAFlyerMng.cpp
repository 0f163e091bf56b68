#include "framework/online/marketing/nvAFlyerMng.h"

#include "engine/core/Format.h"
#include "engine/io/Preferences.h"
#include "engine/io/Settings.h"
#include "framework/online/server/nvRivetMng.h"
#include "platform/Attribution.h"
#include "platform/Device.h"
#include "platform/Platform.h"

REGISTER_COMPONENT(nvAFlyerMng, Component);

namespace {

constexpr const char* kFirstOpen = "af_app_opened";
constexpr const char* kPurchase = "af_purchase";
constexpr const char* kProductParameter = "af_content_id";
constexpr std::string_view kInviteCampaign = "fi_";

Attribution& Sdk() {
    return Platform::Get<Attribution>();
}

}  // namespace

void nvAFlyerMng::Describe(Schema<nvAFlyerMng>& schema) {
    schema.Field("IsDebug", &nvAFlyerMng::IsDebug).Field("UsePurchaseConnector", &nvAFlyerMng::UsePurchaseConnector);
}

void nvAFlyerMng::CheckDeepLink() {
    Sdk().CheckDeepLink();
}

void nvAFlyerMng::Start() {
    Attribution& sdk = Sdk();
    sdk.OnConversionData.Subscribe(this, &nvAFlyerMng::OnConversionData);
    sdk.OnAppOpenAttribution.Subscribe(this, [this](Text text) {
        if (!text.empty()) OnOneLink.Raise(Json::Parse(text));
    });
    sdk.OnPurchaseValidationInfo.Subscribe(
        this, [](Text info) { Log::Info("[AppsFlyer][nvAFlyerMng] purchase validation - {}", info); });
    sdk.OnPurchaseValidationError.Subscribe(
        this, [](Text error) { Log::Warning("[AppsFlyer][nvAFlyerMng] purchase validation error - {}", error); });

    sdk.SetDebug(IsDebug);
    sdk.Initialize(Settings::GetString("services.attribution.devKey"),
                   Settings::GetString("services.attribution.appId"));
    if (UsePurchaseConnector) StartPurchaseConnector();
    sdk.Start();

    if (Preferences::GetInt(kFirstOpen) < 1) {
        Log(kFirstOpen, 1);
        Preferences::SetInt(kFirstOpen, 1);
    }
}

void nvAFlyerMng::StartPurchaseConnector() {
    const bool sandbox = Platform::Get<Device>().IsDebugBuild();
    try {
        s_bPurchaseConnector = Sdk().StartPurchaseConnector(sandbox);
    } catch (const std::exception& failure) {
        Log::Warning("[AppsFlyer][nvAFlyerMng] PurchaseConnector init failed - fallback to af_purchase - {}",
                     failure.what());
        return StopObserving();
    }
    if (s_bPurchaseConnector) {
        Log::Debug("[AppsFlyer][nvAFlyerMng] PurchaseConnector started - sandbox:{0}", ToText(sandbox));
    } else {
        Log::Warning("[AppsFlyer][nvAFlyerMng] PurchaseConnector not built - fallback to af_purchase");
    }
}

void nvAFlyerMng::StopObserving() {
    try {
        Sdk().StopObservingTransactions();
    } catch (const std::exception& failure) {
        Log::Warning("[AppsFlyer][nvAFlyerMng] PurchaseConnector stop failed - {}", failure.what());
    }
}

bool nvAFlyerMng::IsEnable() const {
    return m_bEnable && !Sdk().IsStopped();
}

void nvAFlyerMng::SetEnable(bool enable) {
    m_bEnable = enable;
    if (!enable && s_bPurchaseConnector) StopObserving();
}

bool nvAFlyerMng::IsValid(Text event) {
    return event != kPurchase;
}

void nvAFlyerMng::Log(Text event, const Parameters& parameters) {
    if (IsValid(event)) EventLog(event, parameters);
}

void nvAFlyerMng::EventLog(Text event, const Parameters& parameters) {
    if (!IsEnable() || (event == kPurchase && IsConnectorPurchase(parameters.Get(kProductParameter)))) return;
    Sdk().SendEvent(event, parameters);
}

void nvAFlyerMng::InAppPurchaseLog(Text productId, Text currency, Text price) {
    EventLog(kPurchase,
             {{kProductParameter, productId}, {"af_currency", currency}, {"af_quantity", "1"}, {"af_revenue", price}});
}

bool nvAFlyerMng::IsConnectorPurchase(Text productId) const {
    return s_bPurchaseConnector && !s_setManualPurchase.contains(productId);
}

void nvAFlyerMng::OnConversionData(Text text) {
    const Json conversion = Json::Parse(text);
    const std::string campaign = conversion["campaign"].AsString();
    if (!conversion["is_first_launch"].AsBool() || !campaign.starts_with(kInviteCampaign)) return;
    Preferences::SetString("Invite", campaign.substr(kInviteCampaign.size()));
    if (m_bInvite) nvRivetMng::inst()->SendLog("@신규", campaign, "", 0);
}
