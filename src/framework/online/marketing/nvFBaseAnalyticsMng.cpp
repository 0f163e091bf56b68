#include "framework/online/marketing/nvFBaseAnalyticsMng.h"

#include "platform/Platform.h"

REGISTER_COMPONENT(nvFBaseAnalyticsMng, Component);

void nvFBaseAnalyticsMng::Start() {
    Platform::Get<Analytics>().CheckDependencies(Owned(this, [this](Text status) { OnDependenciesChecked(status); }));
}

void nvFBaseAnalyticsMng::OnDependenciesChecked(Text status) {
    const auto kept = std::exchange(m_listPendingLog, {});
    if (status != Analytics::kAvailable)
        return Log::Warning("Could not resolve all Firebase dependencies: {0}", status);

    Platform::Get<Analytics>().EnableCollection();
    bInit = true;
    if (const auto consent = std::exchange(m_bPendingConsent, std::nullopt)) Consent_Apply(*consent);
    for (const auto& [event, parameters] : kept) Log(event, parameters, false);
    OnInitSuccessed.Raise();
}

void nvFBaseAnalyticsMng::Log(Text event, const OrderedMap<std::string, std::string>& parameters) {
    Parameters texts;
    for (const auto& [name, value] : parameters) texts.push_back({name, value});
    Log(event, texts, false);
}

void nvFBaseAnalyticsMng::Log(Text event, const Parameters& parameters, bool bPending) {
    if (bInit) return Platform::Get<Analytics>().LogEvent(event, parameters);
    if (bPending && m_listPendingLog.size() < PENDING_LOG_MAX) m_listPendingLog.emplace_back(event, parameters);
}

void nvFBaseAnalyticsMng::Consent_Set(bool granted) {
    if (bInit) return Consent_Apply(granted);
    m_bPendingConsent = granted;
}

void nvFBaseAnalyticsMng::Consent_Apply(bool granted) {
    Platform::Get<Analytics>().SetConsent(
        {.AnalyticsStorage = true, .AdStorage = granted, .AdUserData = granted, .AdPersonalization = granted});
}
