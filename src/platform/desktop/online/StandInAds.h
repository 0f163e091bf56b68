#pragma once

#include <map>
#include <set>

#include "platform/Adverts.h"
#include "platform/desktop/online/StandIn.h"

class Node;

/// Adverts that advertise nothing: a short card that can be skipped. Both routes share this behaviour.
class StandInAds : public virtual AdRoute, public StandIn {
public:
    StandInAds() : StandIn("adverts") {}

    void CreateView(AdFormat format, const std::string& unitId) override;
    void SetViewVisible(const std::string& unitId, bool visible) override;
    void DestroyView(const std::string& unitId) override;

    void Load(AdFormat format, const std::string& unitId) override;
    bool IsReady(const std::string& unitId) const override { return m_ready.contains(unitId); }
    void Show(AdFormat format, const std::string& unitId, const std::string& placement) override;

    void ShowMediationDebugger() override { Record("mediation debugger"); }
    void ShowConsentForm() override;

protected:
    /// Throws when the settings say that the SDK cannot start.
    void CheckCanStart() const;

private:
    struct View {
        AdFormat Format = AdFormat::Banner;
        Ref<Node> Shown;
    };

    void Send(AdEvent::Kind what, AdEvent advert);
    void Finish(const AdEvent& advert, bool watched);

    std::set<std::string> m_ready;
    std::map<std::string, View> m_views;
    int m_failedLoads = 0;
};
