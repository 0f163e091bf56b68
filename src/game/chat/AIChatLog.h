#pragma once

#include <string>

/// The chat's server log lines, all under the tag "aichat".
namespace AIChatLog {

/// Also written to the engine's log, as information.
void Server(const std::string& text);

}  // namespace AIChatLog
