#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "engine/core/Log.h"

/// What a fault report is made from: the latest breadcrumbs, and the first error that any thread has logged.
class ExceptionTrail {
public:
    ExceptionTrail();

    /// At least `kept` characters stay; older ones go.
    void Add(const std::string& breadcrumb, size_t kept);
    std::string Tail(size_t characters) const;
    void Clear() { m_breadcrumbs.clear(); }

    /// The error that has been logged since the last call.
    std::optional<std::string> TakeError();

private:
    std::string m_breadcrumbs;
    std::mutex m_errorLock;
    std::optional<std::string> m_error;
    Log::Listener m_listener;
};
