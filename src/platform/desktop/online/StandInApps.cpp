#include "platform/InstalledApps.h"
#include "platform/Platform.h"
#include "platform/desktop/online/StandIn.h"

namespace {

/// The packages that the setting "standins.apps.installed" lists are installed.
class StandInApps final : public InstalledApps, public StandIn {
public:
    StandInApps() : StandIn("apps") {}

    bool IsInstalled(const std::string& package) const override {
        if (package.empty()) return false;
        for (const std::string& installed : Setting("installed").AsStrings())
            if (installed == package) return true;
        return false;
    }
};

}  // namespace

PLATFORM_SERVICE(InstalledApps, StandInApps);
