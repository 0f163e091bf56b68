#pragma once

#include <functional>
#include <string>

/// The installed app: updating it through its store, and starting it anew.
class AppInstallation {
public:
    struct UpdateInfo {
        bool ok = false;
        /// "NoError" when `ok`.
        std::string errorCode;
    };

    virtual ~AppInstallation() = default;

    /// Answers on a later frame.
    virtual void RequestUpdateInfo(std::function<void(const UpdateInfo&)> answer) = 0;
    /// Puts the store's own update screen over the game.
    virtual void StartImmediateUpdate() = 0;
    virtual void RelaunchAfterExit() = 0;
};
