#pragma once

#include <string>

#include "platform/InstalledApps.h"
#include "platform/desktop/online/StandIn.h"

/// The packages that the setting "standins.apps.installed" lists are installed, and so is every package installed
/// since: those are kept in the stand-in's state file, so that an app stays installed across a restart.
class StandInApps final : public InstalledApps, public StandIn {
public:
    StandInApps() : StandIn("apps") {}

    bool IsInstalled(const std::string& package) const override;
    /// The device has the app from now on.
    void Install(const std::string& package);
};
