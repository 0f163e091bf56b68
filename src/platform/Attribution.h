#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"

/// The attribution SDK: install campaigns, deep links and marketing events.
class Attribution {
public:
    using Parameters = OrderedMap<std::string, std::string>;

    virtual ~Attribution() = default;

    virtual void SetDebug(bool debug) = 0;
    virtual void Initialize(const std::string& devKey, const std::string& appId) = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual bool IsStopped() const = 0;

    virtual void SendEvent(const std::string& name, const Parameters& parameters) = 0;
    virtual void LogAdRevenue(const std::string& monetizationNetwork, const std::string& mediationNetwork,
                              const std::string& currency, double revenue, const Parameters& parameters) = 0;

    /// Builds the connector that reports subscriptions and purchases by itself, with its validation events on, and
    /// starts observing. False when it could not be built. Both may throw.
    virtual bool StartPurchaseConnector(bool sandbox) = 0;
    virtual void StopObservingTransactions() = 0;
    /// Asks again whether a link has brought the player back to the app, as the SDK does when the app returns to the
    /// front. Answers with `OnAppOpenAttribution`, or not at all.
    virtual void CheckDeepLink() = 0;

    /// These two carry a JSON object.
    Event<const std::string&> OnConversionData, OnAppOpenAttribution;
    Event<const std::string&> OnPurchaseValidationInfo, OnPurchaseValidationError;
};
