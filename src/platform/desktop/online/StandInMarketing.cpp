// The stand-ins that only listen, and deliver the events that their settings name: attribution, analytics, push
// messages and the offer wall's connection.

#include "engine/core/Format.h"
#include "engine/io/Settings.h"
#include "engine/io/Wire.h"
#include "platform/Analytics.h"
#include "platform/Attribution.h"
#include "platform/Device.h"
#include "platform/OfferWall.h"
#include "platform/Platform.h"
#include "platform/PushMessages.h"
#include "platform/desktop/online/StandIn.h"

namespace {

class StandInAttribution : public Attribution, public StandIn {
public:
    StandInAttribution() : StandIn("attribution") {}

    void SetDebug(bool) override {}
    void Initialize(const std::string&, const std::string& appId) override { Record("initialize " + appId); }
    void Start() override {
        m_stopped = false;
        const bool firstLaunch = LoadState().IsNull();
        if (firstLaunch) SaveState(Json::Object({{"launched", true}}));
        const Json conversion = Json::Object({{"campaign", Setting("campaign")}, {"is_first_launch", firstLaunch}});
        Later([this, conversion] { OnConversionData.Raise(conversion.ToString()); });
        if (const Json link = Setting("deepLink"); link.Count() > 0) {
            Later([this, link] { OnAppOpenAttribution.Raise(link.ToString()); }, Setting("deepLinkAfter").AsFloat());
        }
    }
    void Stop() override { m_stopped = true; }
    bool IsStopped() const override { return m_stopped; }

    void SendEvent(const std::string& name, const Parameters& parameters) override {
        Record(Format("event {0}({1})", name, Wire::Join(parameters, ", ")));
    }
    void LogAdRevenue(const std::string& monetizationNetwork, const std::string& mediationNetwork,
                      const std::string& currency, double revenue, const Parameters& parameters) override {
        Record(Format("advert revenue {0} {1} from {2} through {3}({4})", revenue, currency, monetizationNetwork,
                      mediationNetwork, Wire::Join(parameters, ", ")));
    }

    bool StartPurchaseConnector(bool) override { return Setting("purchaseConnector").AsBool(); }
    void StopObservingTransactions() override { Record("stop observing transactions"); }

private:
    bool m_stopped = false;
};

class StandInAnalytics : public Analytics, public StandIn {
public:
    StandInAnalytics() : StandIn("analytics") {}

    void CheckDependencies(std::function<void(const std::string&)> done) override {
        Later([this, done] { done(Setting("status").AsString()); });
    }
    void EnableCollection() override { Record("collect"); }
    void SetConsent(const AnalyticsConsent& consent) override {
        Record(Format("consent analytics={0} storage={1} data={2} personal={3}", consent.AnalyticsStorage,
                      consent.AdStorage, consent.AdUserData, consent.AdPersonalization));
    }
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override {
        Json values = Json::Object();
        for (const auto& [key, value] : parameters) {
            values.Set(key, std::visit([](const auto& held) { return Json(held); }, value));
        }
        Record(Format("event {0} {1}", name, values.ToString()));
    }
};

class StandInPush : public PushMessages, public StandIn {
public:
    StandInPush() : StandIn("push") {}

    void Listen() override {
        Record("listen");
        Later([this] { OnTokenReceived.Raise("desktop-" + Platform::Get<Device>().AppSetId()); });
        const Json messages = Setting("messages");
        for (const Json& message : messages.Items()) {
            Later([this, message] { OnMessageReceived.Raise(AsSent(message)); }, message["after"].AsFloat());
        }
    }

private:
    static PushMessage AsSent(const Json& message) {
        PushMessage sent{.From = "standins.json", .MessageId = "1", .MessageType = "data"};
        for (const char* field : {"action", "param"}) {
            if (!message.Has(field)) continue;
            sent.Data.Set(field, Wire::Scramble(message[field].AsString(), Settings::GetString("cipher.transportKey")));
        }
        if (message.Has("title")) sent.Notification = {message["title"].AsString(), message["body"].AsString()};
        return sent;
    }
};

class StandInOfferWall : public OfferWall, public StandIn {
public:
    StandInOfferWall() : StandIn("offerWall") {}

    void Connect(const std::string&) override {
        Record("connect");
        Later([this] {
            if (Platform::Get<Device>().IsOnline()) return OnConnectSuccess.Raise();
            OnConnectFailed.Raise(1, "no network");
        });
    }
};

}  // namespace

PLATFORM_SERVICE(Attribution, StandInAttribution);
PLATFORM_SERVICE(Analytics, StandInAnalytics);
PLATFORM_SERVICE(PushMessages, StandInPush);
PLATFORM_SERVICE(OfferWall, StandInOfferWall);
