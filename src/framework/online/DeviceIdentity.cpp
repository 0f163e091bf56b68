#include "framework/online/DeviceIdentity.h"

#include "engine/core/Codecs.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/io/SystemClock.h"
#include "platform/Device.h"
#include "platform/Platform.h"

namespace DeviceIdentity {

std::string PlatformLetter() {
    const Device& device = Platform::Get<Device>();
    switch (device.Runtime()) {
        case RuntimePlatform::Android: return device.IsSecondStore() ? "O" : "A";
        case RuntimePlatform::IPhone: return "I";
        case RuntimePlatform::MacEditor: return "M";
        case RuntimePlatform::WindowsEditor: return "U";
        default: return "X";
    }
}

std::string UserAgent() {
    const Device& device = Platform::Get<Device>();
    const std::string system = device.OperatingSystem();
    const Vec2 screen = Stage::Current().ScreenSize();
    const std::string agent = Format("{0} ({1}/{2})-{3}x{4}", system.substr(0, system.find('(')), device.Name(),
                                     device.Model(), static_cast<int>(screen.x), static_cast<int>(screen.y));
    return Strings::Replace(Codecs::UrlEscape(agent), "%20", "+");
}

std::string AppVersion() {
    return Platform::Get<Device>().AppVersion();
}

std::string Today() {
    return SystemClock::Now().ToString("yyyy-MM-dd");
}

}  // namespace DeviceIdentity
