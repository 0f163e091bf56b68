#pragma once

#include <set>
#include <string>

#include "engine/core/DateTime.h"
#include "framework/foundation/nvSingleton.h"

struct LocalNotification;

/// Schedules and cancels the device's local notifications. Each start drops those of earlier runs.
class nvLocalNotiMng : public nvSingleton<nvLocalNotiMng> {
public:
    static void Describe(Schema<nvLocalNotiMng>& schema);

    void RegisterNotificationChannel(const std::string& channel);
    Routine RequestNotificationPermission();

    /// `fireTime` is local. Gives the id that `CancelPush` takes.
    std::string SendPush(const std::string& channel, const std::string& title, const std::string& body,
                         const std::string& smallIcon, const std::string& largeIcon, DateTime fireTime);
    void CancelPush(const std::string& id);
    void CancelAllNotifications();
    void ClearDeliveredNotifications();

    /// Logs the notification that opened the app.
    void CheckNotificationIntentData();
    void OnNotificationRevied(const LocalNotification& received);

    bool OnStartPermissionRequest = true;

protected:
    void Start() override;

private:
    std::set<std::string> m_setChannel;
};
