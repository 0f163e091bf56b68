#pragma once

#include <string>
#include <string_view>

/// Shows web pages in the device's browser.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    /// Addresses come from servers and texts, so only http and https ones open; any other is logged and gives false.
    bool Open(std::string_view url);
    /// Shows an app of ours in the store of the device.
    bool OpenStorePage(const std::string& package) { return Launch("market://details?id=" + package); }

protected:
    virtual bool Launch(const std::string& url) = 0;
};
