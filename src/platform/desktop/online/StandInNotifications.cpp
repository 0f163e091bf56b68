#include "engine/core/Format.h"
#include "engine/io/SystemClock.h"
#include "platform/Notifications.h"
#include "platform/Platform.h"
#include "platform/desktop/online/StandIn.h"

namespace {

/// Keeps the notifications in a file. One whose time has come counts as displayed.
class StandInNotifications : public Notifications, public StandIn {
public:
    StandInNotifications() : StandIn("notifications"), m_state(LoadState()) {}

    void RegisterChannel(const std::string& id, const std::string&, const std::string&, Importance) override {
        Record("channel " + id);
    }
    void RequestPermission() override {
        Record("permission");
        m_permission = Permission::RequestPending;
        Later([this] { m_permission = Setting("allowed").AsBool() ? Permission::Allowed : Permission::Denied; });
    }
    Permission PermissionStatus() const override { return m_permission; }

    int Schedule(LocalNotification notification) override {
        const int id = m_state["lastId"].AsInt() + 1;
        Record(Format("schedule {0} on {1} at {2}: {3} / {4}", id, notification.Channel, notification.FireTime,
                      notification.Title, notification.Text));
        m_state.Set("lastId", id);
        m_state.Set("all", Json(m_state["all"])
                               .Add(Json::Object({{"id", id},
                                                  {"time", notification.FireTime.EpochSeconds()},
                                                  {"channel", notification.Channel},
                                                  {"title", notification.Title},
                                                  {"text", notification.Text}})));
        SaveState(m_state);
        return id;
    }
    void CancelScheduled(int id) override {
        RemoveIf([id](const Json& notification) { return notification["id"].AsInt() == id && !IsDue(notification); });
    }
    void CancelAll() override {
        RemoveIf([](const Json&) { return true; });
    }
    void CancelDisplayed() override { RemoveIf(IsDue); }

    std::optional<LocalNotification> LaunchNotification() const override {
        const Json opened = Setting("openedBy");
        if (opened.Count() == 0) return std::nullopt;
        return LocalNotification{opened["id"].AsInt(), opened["channel"].AsString(), opened["title"].AsString(),
                                 opened["text"].AsString()};
    }

private:
    static bool IsDue(const Json& notification) {
        return notification["time"].AsLong() <= SystemClock::Now().EpochSeconds();
    }

    void RemoveIf(const std::function<bool(const Json&)>& matches) {
        Json kept = Json::Array();
        for (const Json& notification : m_state["all"].Items()) {
            if (matches(notification)) {
                Record(Format("{0} {1}", IsDue(notification) ? "dismiss" : "cancel", notification["id"].AsInt()));
            } else {
                kept.Add(notification);
            }
        }
        if (kept.Count() == m_state["all"].Count()) return;
        m_state.Set("all", kept);
        SaveState(m_state);
    }

    Json m_state;
    Permission m_permission = Permission::NotRequested;
};

}  // namespace

PLATFORM_SERVICE(Notifications, StandInNotifications);
