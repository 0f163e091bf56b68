#include "framework/online/nvLocalNotiMng.h"

#include "engine/core/Strings.h"
#include "platform/Device.h"
#include "platform/Notifications.h"
#include "platform/Platform.h"

REGISTER_COMPONENT(nvLocalNotiMng, Component);

namespace {

constexpr int kLastApiLevelWithoutPrompt = 32;

Notifications& Centre() {
    return Platform::Get<Notifications>();
}

}  // namespace

void nvLocalNotiMng::Describe(Schema<nvLocalNotiMng>& schema) {
    schema.Field("OnStartPermissionRequest", &nvLocalNotiMng::OnStartPermissionRequest);
}

void nvLocalNotiMng::Start() {
    RegisterNotificationChannel("CH1");
    if (OnStartPermissionRequest && Platform::Get<Device>().ApiLevel() > kLastApiLevelWithoutPrompt) {
        StartRoutine(RequestNotificationPermission());
    }
    CancelAllNotifications();
}

void nvLocalNotiMng::RegisterNotificationChannel(const std::string& channel) {
    if (!m_setChannel.insert(channel).second) return;
    Centre().RegisterChannel(channel, "Default Channel", "Generic notifications", Notifications::Importance::High);
}

Routine nvLocalNotiMng::RequestNotificationPermission() {
    Centre().RequestPermission();
    co_await While([] { return Centre().PermissionStatus() == Notifications::Permission::RequestPending; });
}

std::string nvLocalNotiMng::SendPush(const std::string& channel, const std::string& title, const std::string& body,
                                     const std::string& smallIcon, const std::string& largeIcon, DateTime fireTime) {
    RegisterNotificationChannel(channel);
    return std::to_string(Centre().Schedule({.Channel = channel,
                                             .Title = title,
                                             .Text = body,
                                             .SmallIcon = smallIcon,
                                             .LargeIcon = largeIcon,
                                             .FireTime = fireTime,
                                             .IntentData = R"({"title": "Notification 1", "data": "200"})"}));
}

void nvLocalNotiMng::CancelPush(const std::string& id) {
    if (const auto number = Strings::ParseInt(id)) Centre().CancelScheduled(*number);
}

void nvLocalNotiMng::CancelAllNotifications() {
    Centre().CancelAll();
}

void nvLocalNotiMng::ClearDeliveredNotifications() {
    Centre().CancelDisplayed();
}

void nvLocalNotiMng::CheckNotificationIntentData() {
    if (const auto opened = Centre().LaunchNotification()) {
        Log::Info("Notification IntentData : id: {}\n .channel: {}\n .notification: {} / {}", opened->Id,
                  opened->Channel, opened->Title, opened->Text);
    }
}

void nvLocalNotiMng::OnNotificationRevied(const LocalNotification& received) {
    Log::Info("Notification received : {}\n .Title: {}\n .Body: {}\n .Channel: {}", received.Id, received.Title,
              received.Text, received.Channel);
}
