#include <array>
#include <cstdlib>

#include "engine/core/Codecs.h"
#include "engine/core/Crypto.h"
#include "engine/io/Http.h"
#include "engine/io/Preferences.h"
#include "engine/io/Settings.h"
#include "platform/Device.h"
#include "platform/Platform.h"

namespace {

template <class Value>
using Choice = std::pair<std::string_view, Value>;

constexpr std::array<Choice<RuntimePlatform>, 8> kPlatforms{{{"android", RuntimePlatform::Android},
                                                             {"onestore", RuntimePlatform::Android},
                                                             {"ios", RuntimePlatform::IPhone},
                                                             {"tvos", RuntimePlatform::TvOS},
                                                             {"mac", RuntimePlatform::MacPlayer},
                                                             {"mac-editor", RuntimePlatform::MacEditor},
                                                             {"windows-editor", RuntimePlatform::WindowsEditor},
                                                             {"windows-store", RuntimePlatform::WindowsStore}}};

constexpr std::array<Choice<Reachability>, 2> kNetworks{
    {{"none", Reachability::NotReachable}, {"carrier", Reachability::CarrierData}}};

/// By the start of the locale's name; the first match counts.
constexpr std::array<Choice<const char*>, 21> kLanguages{{{"ko", "Korean"},
                                                          {"ja", "Japanese"},
                                                          {"zh_TW", "ChineseTraditional"},
                                                          {"zh_HK", "ChineseTraditional"},
                                                          {"zh", "ChineseSimplified"},
                                                          {"de", "German"},
                                                          {"fr", "French"},
                                                          {"es", "Spanish"},
                                                          {"pt", "Portuguese"},
                                                          {"it", "Italian"},
                                                          {"ru", "Russian"},
                                                          {"tr", "Turkish"},
                                                          {"th", "Thai"},
                                                          {"vi", "Vietnamese"},
                                                          {"id", "Indonesian"},
                                                          {"ar", "Arabic"},
                                                          {"hi", "Hindi"},
                                                          {"nl", "Dutch"},
                                                          {"pl", "Polish"},
                                                          {"hu", "Hungarian"},
                                                          {"nb", "Norwegian"}}};

template <class Value, size_t Count>
Value Choose(std::string_view setting, const std::array<Choice<Value>, Count>& choices, Value fallback) {
    const std::string chosen = Settings::GetString(setting);
    for (const auto& [name, value] : choices) {
        if (name == chosen) return value;
    }
    return fallback;
}

/// Presents the desktop as the device that the settings describe.
class DesktopDevice : public Device {
public:
    RuntimePlatform Runtime() const override { return Choose("device.platform", kPlatforms, RuntimePlatform::Other); }
    bool IsSecondStore() const override { return Settings::GetString("device.platform") == "onestore"; }
    bool IsDebugBuild() const override { return Settings::GetBool("device.debugBuild"); }
    Reachability NetworkReachability() const override {
        if (Http::IsOffline()) return Reachability::NotReachable;
        return Choose("device.network", kNetworks, Reachability::LocalAreaNetwork);
    }

    std::string Region() const override { return Settings::GetString("device.region"); }
    std::string CountryCode() const override { return Settings::GetString("device.country"); }
    std::string SystemLanguage() const override {
        if (std::string chosen = Settings::GetString("device.language"); !chosen.empty()) return chosen;
        const char* locale = std::getenv("LANG");
        for (const auto& [prefix, language] : kLanguages) {
            if (locale && std::string_view(locale).starts_with(prefix)) return language;
        }
        return "English";
    }

    std::string OperatingSystem() const override { return Settings::GetString("device.operatingSystem"); }
    int ApiLevel() const override { return Settings::GetInt("device.apiLevel"); }
    std::string Name() const override { return Settings::GetString("device.name"); }
    std::string Model() const override { return Settings::GetString("device.model"); }

    std::string UniqueId() const override {
        if (std::string chosen = Settings::GetString("device.id"); !chosen.empty()) return chosen;
        constexpr const char* kKey = "DesktopDeviceId";
        if (!Preferences::HasKey(kKey)) Preferences::SetString(kKey, Codecs::ToHex(Crypto::RandomBytes(16)));
        return Preferences::GetString(kKey);
    }
    std::string AdvertisingId() const override { return DerivedGuid("advertising"); }
    std::string AppSetId() const override { return DerivedGuid("app set"); }

    std::string AppVersion() const override { return Settings::GetString("device.appVersion"); }
    std::string PackageName() const override { return Settings::GetString("device.packageName"); }

private:
    std::string DerivedGuid(const char* purpose) const {
        std::string guid = Crypto::Md5Hex(UniqueId() + purpose);
        for (const size_t dash : {8, 13, 18, 23}) guid.insert(dash, "-");
        return guid;
    }
};

}  // namespace

PLATFORM_SERVICE(Device, DesktopDevice);
