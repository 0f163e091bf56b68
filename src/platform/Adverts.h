#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Json.h"

enum class AdFormat { Banner, Rectangle, Interstitial, Rewarded, AppOpen };

struct AdEvent {
    enum class Kind { Loaded, LoadFailed, Displayed, DisplayFailed, Clicked, RewardReceived, Hidden, RevenuePaid };

    Kind What = Kind::Loaded;
    AdFormat Format = AdFormat::Banner;
    std::string UnitId;
    std::string Network;
    std::string FormatName;
    std::string Placement;
    std::optional<double> Revenue;
};

/// What both ways to the advert mediation offer. Events come on the main thread, in a later frame.
class AdRoute {
public:
    virtual ~AdRoute() = default;

    /// A banner lies at the bottom centre and a rectangle in the middle. Both start hidden.
    virtual void CreateView(AdFormat format, const std::string& unitId) = 0;
    virtual void SetViewVisible(const std::string& unitId, bool visible) = 0;
    virtual void DestroyView(const std::string& unitId) = 0;

    /// Answers with `Loaded` or `LoadFailed`.
    virtual void Load(AdFormat format, const std::string& unitId) = 0;
    virtual bool IsReady(const std::string& unitId) const = 0;
    /// Answers with `DisplayFailed`, or with `Displayed` and then `Hidden`. A reward comes before or after `Hidden`.
    virtual void Show(AdFormat format, const std::string& unitId, const std::string& placement) = 0;

    virtual void ShowMediationDebugger() = 0;
    virtual void ShowConsentForm() = 0;

    Event<const AdEvent&> OnEvent;
};

/// The mediation SDK itself.
class DirectAds : public virtual AdRoute {
public:
    virtual void DeliverEventsOnMainThread() = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void EnableVerboseLogging() = 0;
    /// May throw.
    virtual void Initialize() = 0;

    Event<> OnInitialized;
};

struct MeticaConfig {
    std::string ApiKey, AppId, UserId;
    bool ConsentFlow = true;
    bool TermsAlertInGdprFlow = false;
    std::string PrivacyPolicyUrl;
    /// Sent as the parameter "customDomain" unless it is empty.
    std::string CustomDomain;
};

/// The SDK that fronts the mediation and adds analytics of its own.
class MeticaSdk : public virtual AdRoute {
public:
    virtual void SetLogging(bool enabled) = 0;
    /// Both may throw. The consent flow answers with an empty text on success.
    virtual void InitializeAnalytics(const MeticaConfig& config) = 0;
    virtual void InitializeAds(const MeticaConfig& config, const std::string& mediationKey,
                               std::function<void()> onInitialized,
                               std::function<void(const std::string& error)> onConsentFlowCompleted) = 0;

    virtual void LogInstallEvent() = 0;
    virtual void LogSessionStartEvent() = 0;
    virtual void LogFullStateUpdateEvent(const Json& attributes) = 0;
    virtual void LogPurchaseEvent(const std::string& productId, const std::string& currency, double amount,
                                  const std::string& status, const std::string& errorCode,
                                  const std::string& referenceId) = 0;
};

/// The social network's SDK, which starts along with the adverts.
class SocialSdk {
public:
    virtual ~SocialSdk() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Initialize(std::function<void()> onInitialized, std::function<void(bool shown)> onGameShown) = 0;
    virtual void ActivateApp() = 0;
    virtual void ClearDataProcessingOptions() = 0;
};
