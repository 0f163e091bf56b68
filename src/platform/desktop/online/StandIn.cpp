#include "platform/desktop/online/StandIn.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Settings.h"
#include "engine/io/SystemClock.h"
#include "engine/scene/Stage.h"
#include "engine/scene/Time.h"

namespace {

constexpr size_t kCallsKept = 500;
constexpr uintmax_t kMaxLogSize = 1 << 20;

/// The answers that are not due yet.
class Answers : public StageSystem {
public:
    void Add(const Object* owner, double due, std::function<void()> call) {
        const auto place = std::ranges::upper_bound(m_waiting, due, {}, &Answer::Due);
        m_waiting.insert(place, {owner, due, std::move(call)});
    }

    void Tick(Phase phase) override {
        if (phase != Phase::Network) return;
        const auto firstEarly = std::ranges::upper_bound(m_waiting, Time::Real(), {}, &Answer::Due);
        const std::vector<Answer> due(m_waiting.begin(), firstEarly);
        m_waiting.erase(m_waiting.begin(), firstEarly);
        for (const Answer& answer : due) {
            if (answer.Owner) Guarded(answer.Owner, answer.Call);
        }
    }

private:
    struct Answer {
        Ref<const Object> Owner;
        double Due = 0;
        std::function<void()> Call;
    };

    std::vector<Answer> m_waiting;
};

std::filesystem::path StateFile(const std::string& name) {
    return Paths::Data() / "standins" / (name + ".json");
}

}  // namespace

void StandIn::Record(std::string call) {
    const std::filesystem::path log = Paths::Data() / "services.log";
    std::error_code absent;
    if (std::filesystem::file_size(log, absent) > kMaxLogSize && !absent) {
        std::filesystem::rename(log, Paths::Data() / "services.old.log", absent);
    }
    Files::Append(log, fmt::format("{} {}: {}\n", SystemClock::Now().ToString(), m_name, call));

    if (m_calls.size() == kCallsKept) m_calls.erase(m_calls.begin());
    m_calls.push_back(std::move(call));
}

Json StandIn::Setting(std::string_view name) const {
    return Settings::Get(fmt::format("standins.{}.{}", m_name, name));
}

void StandIn::Later(std::function<void()> answer, float extraDelay) {
    Stage::System<Answers>().Add(this, Time::Real() + Setting("delay").AsFloat() + extraDelay, std::move(answer));
}

Json StandIn::LoadState() const {
    return Json::Parse(Files::Read(StateFile(m_name)).value_or(""));
}

void StandIn::SaveState(const Json& state) const {
    Files::Write(StateFile(m_name), state.ToString(2));
}
