#include "platform/desktop/online/StandInAds.h"

#include "engine/core/Format.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Stage.h"
#include "platform/Device.h"
#include "platform/Platform.h"
#include "platform/desktop/online/StandInSheet.h"

namespace {

using Kind = AdEvent::Kind;

/// The node under which a game that keeps a place for the banner wants it.
constexpr std::string_view kBannerHost = "AdvertViews";

AdEvent Advert(AdFormat format, const std::string& unitId, const std::string& placement = {}) {
    constexpr const char* kFormatNames[] = {"BANNER", "MREC", "INTER", "REWARDED", "APPOPEN"};
    return {.Format = format,
            .UnitId = unitId,
            .Network = "StandIn",
            .FormatName = kFormatNames[static_cast<int>(format)],
            .Placement = placement};
}

class StandInDirectAds : public DirectAds, public StandInAds {
public:
    void DeliverEventsOnMainThread() override {}
    void SetUserId(const std::string& userId) override { Record("user " + userId); }
    void EnableVerboseLogging() override { Record("verbose logging"); }
    void Initialize() override {
        CheckCanStart();
        Record("initialize");
        Later([this] { OnInitialized.Raise(); });
    }
};

class StandInMetica : public MeticaSdk, public StandInAds {
public:
    void SetLogging(bool enabled) override { Record(Format("logging {0}", enabled)); }
    void InitializeAnalytics(const MeticaConfig& config) override { Record("initialize analytics " + config.AppId); }
    void InitializeAds(const MeticaConfig& config, const std::string&, std::function<void()> onInitialized,
                       std::function<void(const std::string&)> onConsentFlowCompleted) override {
        CheckCanStart();
        Record("initialize routed " + config.AppId);
        Later([onConsentFlowCompleted] { onConsentFlowCompleted(""); });
        Later(onInitialized);
    }

    void LogInstallEvent() override { Record("install"); }
    void LogSessionStartEvent() override { Record("session start"); }
    void LogFullStateUpdateEvent(const Json& attributes) override { Record("state " + attributes.ToString()); }
    void LogPurchaseEvent(const std::string& productId, const std::string& currency, double amount,
                          const std::string& status, const std::string& errorCode,
                          const std::string& referenceId) override {
        Record(Format("purchase {0} {1} {2} {3} {4}{5}", productId, amount, currency, status, errorCode, referenceId));
    }
};

class StandInSocial : public SocialSdk, public StandIn {
public:
    StandInSocial() : StandIn("social") {}

    bool IsInitialized() const override { return m_initialized; }
    void Initialize(std::function<void()> onInitialized, std::function<void(bool)>) override {
        Later([this, onInitialized] {
            m_initialized = true;
            onInitialized();
        });
    }
    void ActivateApp() override { Record("activate"); }
    void ClearDataProcessingOptions() override { Record("no data-processing options"); }

private:
    bool m_initialized = false;
};

}  // namespace

PLATFORM_SERVICE(DirectAds, StandInDirectAds);
PLATFORM_SERVICE(MeticaSdk, StandInMetica);
PLATFORM_SERVICE(SocialSdk, StandInSocial);

void StandInAds::CheckCanStart() const {
    if (Setting("failToStart").AsBool()) throw std::runtime_error("the stand-in was told not to start");
}

void StandInAds::CreateView(AdFormat format, const std::string& unitId) {
    Record("create " + unitId);
    m_views[unitId].Format = format;
}

void StandInAds::SetViewVisible(const std::string& unitId, bool visible) {
    const auto found = m_views.find(unitId);
    if (found == m_views.end()) return;
    View& view = found->second;
    if (visible == static_cast<bool>(view.Shown)) return;

    Record((visible ? "show " : "hide ") + unitId);
    if (!visible) return std::exchange(view.Shown, nullptr)->Destroy();
    // The banner goes where the game keeps a place for it, among its screens, and goes with them; elsewhere a view lies
    // over everything and outlives the scene.
    const Ref<Node> host = view.Format == AdFormat::Banner ? Stage::Current().Root()->FindDeep(kBannerHost) : nullptr;
    view.Shown = Screens::Instantiate(view.Format == AdFormat::Banner ? "AdvertBanner" : "AdvertRectangle", host);
    if (!host) view.Shown->MakePersistent();
    Later([this, advert = Advert(view.Format, unitId)] { Send(Kind::RevenuePaid, advert); });
}

void StandInAds::DestroyView(const std::string& unitId) {
    SetViewVisible(unitId, false);
    m_views.erase(unitId);
}

void StandInAds::Load(AdFormat format, const std::string& unitId) {
    Record("load " + unitId);
    Later([this, format, unitId] {
        const bool loaded = Platform::Get<Device>().IsOnline() && m_failedLoads >= Setting("failLoads").AsInt();
        if (loaded) m_ready.insert(unitId);
        m_failedLoads = loaded ? 0 : m_failedLoads + 1;
        Send(loaded ? Kind::Loaded : Kind::LoadFailed, Advert(format, unitId));
    });
}

void StandInAds::Show(AdFormat format, const std::string& unitId, const std::string& placement) {
    Record(Format("show {0} at {1}", unitId, placement));
    const std::string outcome = m_ready.erase(unitId) > 0 ? Setting("outcome").AsString() : "fail";
    Later([this, outcome, advert = Advert(format, unitId, placement)] {
        if (outcome == "fail") return Send(Kind::DisplayFailed, advert);
        Send(Kind::Displayed, advert);
        Send(Kind::RevenuePaid, advert);
        if (outcome != "ask") return Finish(advert, outcome == "finish");
        StandInSheet::OpenTimed(
            advert.Format == AdFormat::Rewarded ? "RewardedAdvertCard" : "AdvertCard", Setting("seconds").AsInt(),
            Owned(this, [this, advert](const std::string& answer) { Finish(advert, answer == "finish"); }));
    });
}

void StandInAds::Finish(const AdEvent& advert, bool watched) {
    if (!watched || advert.Format != AdFormat::Rewarded) return Send(Kind::Hidden, advert);
    const bool rewardFirst = Setting("rewardFirst").AsBool();
    Send(rewardFirst ? Kind::RewardReceived : Kind::Hidden, advert);
    Later([=, this] { Send(rewardFirst ? Kind::Hidden : Kind::RewardReceived, advert); }, Setting("gap").AsFloat());
}

void StandInAds::ShowConsentForm() {
    StandInSheet::Open("AdvertConsent", "",
                       Owned(this, [this](const std::string& answer) { Record("consent " + answer); }));
}

void StandInAds::Send(Kind what, AdEvent advert) {
    advert.What = what;
    if (what == Kind::RevenuePaid && Setting("revenue").IsNumber()) advert.Revenue = Setting("revenue").AsDouble();
    OnEvent.Raise(advert);
}
