#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Object.h"

/// The base of the desktop's stand-ins for outside services. Each writes what it is asked to "services.log" in the
/// data folder, and takes its behaviour from its own section of the settings file "standins.json".
class StandIn : public Object {
public:
    /// The latest calls, oldest first, as they are written to the log.
    const std::vector<std::string>& Calls() const { return m_calls; }

protected:
    explicit StandIn(std::string name) : m_name(std::move(name)) {}

    void Record(std::string call);
    Json Setting(std::string_view name) const;
    /// Answers as a service does: in a later frame, after the real seconds of the setting "delay" and `extraDelay`.
    void Later(std::function<void()> answer, float extraDelay = 0);

    /// What the service itself would remember, kept in a file of the data folder.
    Json LoadState() const;
    void SaveState(const Json& state) const;

private:
    std::string m_name;
    std::vector<std::string> m_calls;
};
