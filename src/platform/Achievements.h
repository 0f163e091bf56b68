#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

/// The games service's achievements, leaderboards and player events. Callbacks come on the main thread.
class Achievements {
public:
    struct Status {
        std::string Id;
        bool Completed = false;
    };
    using Done = std::function<void(bool ok)>;

    virtual ~Achievements() = default;

    virtual bool IsAuthenticated() const = 0;
    virtual void Load(std::function<void(const std::vector<Status>&)> done) = 0;
    virtual void Unlock(const std::string& id, Done done) = 0;
    /// The service keeps the larger of its own count and this one.
    virtual void SetStepsAtLeast(const std::string& id, int steps, Done done) = 0;
    virtual void ReportScore(int64_t score, const std::string& leaderboardId, Done done) = 0;

    /// Both may throw.
    virtual void RecordEvent(const std::string& name, const std::string& property, int value) = 0;
    virtual void RequestEventsUpload() = 0;
};
