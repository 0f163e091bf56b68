#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

/// Puts the process in a zone, given as a POSIX rule such as "KST-9", for as long as this lives.
class TimeZone {
public:
    explicit TimeZone(const char* rule) {
        if (const char* previous = std::getenv("TZ")) m_previous = previous;
        setenv("TZ", rule, 1);
        tzset();
    }
    ~TimeZone() {
        m_previous ? setenv("TZ", m_previous->c_str(), 1) : unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> m_previous;
};
