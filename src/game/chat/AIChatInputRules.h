#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

/// What the player's text goes through before it reaches the service: Hangul normalisation when sent, then checks,
/// a rate limit and cleaning inside the send.
class AIChatInputRules {
public:
    bool enableInputFiltering = true;
    /// In UTF-16 units.
    int maxMessageLength = 100;
    int maxMessagesPerMinute = 10;
    std::vector<std::string> blockedPatterns = {
        "system:", "assistant:", "user:",   "<script>", "javascript:", "eval(", "function(",      "document.",
        "window.", "alert(",     "prompt(", "confirm(", "\\x",         "\\u",   "data:text/html", "data:application"};
    /// Seconds of accepted sends within the last minute, oldest first.
    std::deque<double> recentMessageTimes;

    /// Jamo from outside the compatibility letters become them, or go.
    static std::string SanitizeKoreanText(std::string_view text);
    static bool IsProblematicKoreanChar(char16_t unit);
    /// 0 drops the unit.
    static char16_t GetKoreanReplacement(char16_t unit);

    /// A text that cleaning leaves empty is refused before the rate limit counts it.
    bool ValidateUserInput(std::string_view text, double nowSeconds);
    /// Records the time when it accepts.
    bool CheckRateLimit(double nowSeconds);
    std::string SanitizeInput(std::string_view text) const;
};
