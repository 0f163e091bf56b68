#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

struct AnalyticsParameter {
    std::string Name;
    std::variant<std::string, int64_t, double> Value;
};

struct AnalyticsConsent {
    bool AnalyticsStorage = true;
    bool AdStorage = false;
    bool AdUserData = false;
    bool AdPersonalization = false;
};

/// The analytics SDK.
class Analytics {
public:
    static constexpr const char* kAvailable = "Available";

    virtual ~Analytics() = default;

    /// Answers on the main thread with `kAvailable`, or with the name of what is wrong.
    virtual void CheckDependencies(std::function<void(const std::string& status)> done) = 0;
    virtual void EnableCollection() = 0;
    virtual void SetConsent(const AnalyticsConsent& consent) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};
