#pragma once

#include <string>

/// A probe for hunting stalls by hand: bracket suspect steps with `Begin` and `End`, then `Flush` logs one line with
/// the time spent under each tag. Main thread only.
class nvAnrProbe {
public:
    static void Begin(const std::string& sTag);
    static void End(const std::string& sTag);
    /// Does nothing until a measurement has completed; then it also drops the open ones.
    static void Flush(const std::string& sReason);
};
