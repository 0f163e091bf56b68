// The stand-ins that only listen, and deliver the events that their settings name: attribution, analytics, push
// messages and the offer wall's connection.

#include "engine/core/Codecs.h"
#include "engine/core/Format.h"
#include "engine/io/Http.h"
#include "engine/io/Settings.h"
#include "engine/io/Wire.h"
#include "platform/Analytics.h"
#include "platform/Attribution.h"
#include "platform/Device.h"
#include "platform/OfferWall.h"
#include "platform/Platform.h"
#include "platform/PushMessages.h"
#include "platform/desktop/online/StandIn.h"
#include "platform/desktop/online/StandInSheet.h"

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

    // A desktop stays in front while the browser shows a partner's page, so the game asks; the partner's stand-in on
    // the server keeps the link that it would send to this device, once.
    void CheckDeepLink() override {
        const std::string address = Wire::Address("partnerDeepLink");
        const Device& device = Platform::Get<Device>();
        const std::string id = device.AdvertisingId().empty() ? device.AppSetId() : device.AdvertisingId();
        if (address.empty() || id.empty()) return;
        Http::Send(HttpRequest::Get(address + Codecs::UrlEscape(id), 10), this, [this](const HttpResponse& response) {
            const auto link = response.Ok() ? Json::TryParse(response.Body) : std::nullopt;
            if (link && link->IsObject() && link->Count() > 0) OnAppOpenAttribution.Raise(link->ToString());
        });
    }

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

    // The wall is a plain sheet: finishing its one offer earns the setting "earn" of its currency.
    void Show(const std::string& wall, const std::string& placement) override {
        Record(Format("show {0} {1}", wall, placement));
        if (!Platform::Get<Device>().IsOnline()) {
            return Later([this, wall] { OnShowFailed.Raise(wall, "no network"); });
        }
        const int earn = std::max(1, Setting("earn").AsInt());
        Later([this, wall, earn] {
            OnShown.Raise(wall);
            StandInSheet::Open("OfferWallSheet", std::to_string(earn), [this, wall, earn](const std::string& answer) {
                // The wall closes once its service knows what was earned, as the game asks for it then.
                if (answer != "earn") return OnDismissed.Raise(wall);
                Earn(wall, earn, [this, wall] { OnDismissed.Raise(wall); });
            });
        });
    }

    // The wall's service is the game's server: what was earned and spent lives there, as it would at the wall.
    void QueryBalance(const std::string& wall, const std::string& currency) override {
        Record(Format("balance {0} {1}", wall, currency));
        const std::string address = Address();
        if (address.empty() || !Platform::Get<Device>().IsOnline()) {
            return Later([this, wall] { OnBalanceFailed.Raise(wall, "no network"); });
        }
        const std::string url = address + "balance?user=" + Codecs::UrlEscape(User()) +
                                "&wall=" + Codecs::UrlEscape(wall) + "&currency=" + Codecs::UrlEscape(currency);
        Http::Send(HttpRequest::Get(url, 10), this, [this, wall, currency](const HttpResponse& response) {
            const auto reply = response.Ok() ? Json::TryParse(response.Body) : std::nullopt;
            if (!reply || !reply->IsObject()) return OnBalanceFailed.Raise(wall, "the wall did not answer");
            OnBalance.Raise(wall, currency, (*reply)["balance"].AsInt());
        });
    }

    void Spend(const std::string& wall, const std::string& currency, int amount, const std::string& spendId) override {
        Record(Format("spend {0} {1} {2} {3}", wall, currency, amount, spendId));
        const std::string address = Address();
        if (address.empty() || !Platform::Get<Device>().IsOnline()) {
            return Later([this, wall, spendId] { OnSpent.Raise(wall, spendId, false); });
        }
        const Json body = Json::Object(
            {{"user", User()}, {"wall", wall}, {"currency", currency}, {"amount", amount}, {"spendId", spendId}});
        Http::Send(HttpRequest::Post(address + "spend", body.ToString(), "application/json", 10), this,
                   [this, wall, spendId](const HttpResponse& response) {
                       const auto reply = response.Ok() ? Json::TryParse(response.Body) : std::nullopt;
                       OnSpent.Raise(wall, spendId, reply && (*reply)["done"].AsBool());
                   });
    }

private:
    static std::string Address() { return Wire::Address("offerWalls"); }
    /// The wall knows the player by the device.
    static std::string User() { return Platform::Get<Device>().UniqueId(); }

    void Earn(const std::string& wall, int amount, std::function<void()> done) {
        const std::string currency = Setting("currency").AsString();
        Record(Format("earned {0}:{1} {2}", wall, currency, amount));
        const std::string address = Address();
        if (address.empty()) return done();
        const Json body = Json::Object({{"user", User()}, {"wall", wall}, {"currency", currency}, {"amount", amount}});
        Http::Send(HttpRequest::Post(address + "earn", body.ToString(), "application/json", 10), this,
                   [done](const HttpResponse&) { done(); });
    }
};

}  // namespace

PLATFORM_SERVICE(Attribution, StandInAttribution);
PLATFORM_SERVICE(Analytics, StandInAnalytics);
PLATFORM_SERVICE(PushMessages, StandInPush);
PLATFORM_SERVICE(OfferWall, StandInOfferWall);
