#pragma once

#include <optional>
#include <string>

#include "engine/core/DateTime.h"

struct LocalNotification {
    int Id = 0;
    std::string Channel;
    std::string Title, Text;
    std::string SmallIcon, LargeIcon;
    /// Local time.
    DateTime FireTime;
    std::string IntentData;
};

/// The device's notification centre. What is scheduled outlives the process.
class Notifications {
public:
    enum class Permission { NotRequested, Allowed, Denied, DeniedForGood, RequestPending, BlockedForApp };
    enum class Importance { Low = 2, Default = 3, High = 4 };

    virtual ~Notifications() = default;

    virtual void RegisterChannel(const std::string& id, const std::string& name, const std::string& description,
                                 Importance importance) = 0;
    virtual void RequestPermission() = 0;
    virtual Permission PermissionStatus() const = 0;

    /// Gives the notification its id.
    virtual int Schedule(LocalNotification notification) = 0;
    virtual void CancelScheduled(int id) = 0;
    virtual void CancelAll() = 0;
    virtual void CancelDisplayed() = 0;
    /// The notification that opened the app.
    virtual std::optional<LocalNotification> LaunchNotification() const = 0;
};
