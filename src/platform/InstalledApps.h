#pragma once

#include <string>

/// Whether other apps are on the device, asked by their package names.
class InstalledApps {
public:
    virtual ~InstalledApps() = default;

    /// False for an empty name, and whenever the device cannot tell.
    virtual bool IsInstalled(const std::string& package) const = 0;
};
