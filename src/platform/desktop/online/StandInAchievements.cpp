#include "engine/core/Format.h"
#include "platform/Achievements.h"
#include "platform/CloudSaves.h"
#include "platform/Device.h"
#include "platform/Platform.h"
#include "platform/desktop/online/StandIn.h"

namespace {

/// Keeps the best that was reported in a file. It knows no totals, so only an unlock completes an achievement.
class StandInAchievements : public Achievements, public StandIn {
public:
    StandInAchievements() : StandIn("achievements"), m_best(LoadState()) {}

    bool IsAuthenticated() const override { return Platform::Get<CloudSaves>().IsAuthenticated(); }

    void Load(std::function<void(const std::vector<Status>&)> done) override {
        std::vector<Status> all;
        for (const auto& [id, best] : m_best.Members()) all.push_back({id, best.IsBool()});
        Later([done, all] { done(all); });
    }
    void Unlock(const std::string& id, Done done) override { Report("unlock", id, true, done); }
    void SetStepsAtLeast(const std::string& id, int steps, Done done) override { Report("steps", id, steps, done); }
    void ReportScore(int64_t score, const std::string& leaderboardId, Done done) override {
        Report("score", leaderboardId, score, done);
    }

    void RecordEvent(const std::string& name, const std::string& property, int value) override {
        Record(Format("event {0} {1}={2}", name, property, value));
    }
    void RequestEventsUpload() override { Record("upload"); }

private:
    void Report(const char* what, const std::string& id, const Json& value, const Done& done) {
        Record(Format("{0} {1} {2}", what, id, value.ToString()));
        const bool online = Platform::Get<Device>().IsOnline();
        if (online && value.AsLong() > m_best[id].AsLong()) {
            m_best.Set(id, value);
            // One order reports ten things; they are written together.
            if (!std::exchange(m_unsaved, true)) Later([this] { Save(); });
        }
        Later([done, online] { done(online); });
    }

    void Save() {
        m_unsaved = false;
        SaveState(m_best);
    }

    Json m_best;
    bool m_unsaved = false;
};

}  // namespace

PLATFORM_SERVICE(Achievements, StandInAchievements);
