#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "framework/foundation/nvSingleton.h"
#include "platform/Analytics.h"

/// Sends analytics events. Until the SDK is ready they are dropped, but for those that the sender asks to keep.
class nvFBaseAnalyticsMng : public nvSingleton<nvFBaseAnalyticsMng> {
public:
    using Text = const std::string&;

    static constexpr size_t PENDING_LOG_MAX = 50;

    void Log(Text event) { Log(event, Parameters(), false); }
    /// With one parameter named like the event.
    void Log(Text event, int value) { Log(event, event, value); }
    void Log(Text event, Text parameter, Text value = {}) { Log(event, Parameters{{parameter, value}}, false); }
    void Log(Text event, Text parameter, int value) { Log(event, Parameters{{parameter, value}}, false); }
    void Log(Text event, const OrderedMap<std::string, std::string>& parameters);
    void Log(Text event, const std::vector<AnalyticsParameter>& parameters, bool bPending);

    /// Whether adverts may use the player's data. It is applied once the SDK is ready.
    void Consent_Set(bool granted);

    bool IsReady() const { return bInit; }
    Event<> OnInitSuccessed;

protected:
    void Start() override;

private:
    using Parameters = std::vector<AnalyticsParameter>;

    void OnDependenciesChecked(Text status);
    static void Consent_Apply(bool granted);

    bool bInit = false;
    std::optional<bool> m_bPendingConsent;
    std::vector<std::pair<std::string, Parameters>> m_listPendingLog;
};
