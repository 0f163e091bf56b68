#include "game/chat/AIChatInputRules.h"

#include "engine/core/Regex.h"
#include "engine/core/Strings.h"

std::string AIChatInputRules::SanitizeKoreanText(std::string_view text) {
    std::u16string units = Strings::ToUtf16(text), kept;
    kept.reserve(units.size());
    for (const char16_t unit : units) {
        if (!IsProblematicKoreanChar(unit)) {
            kept.push_back(unit);
        } else if (const char16_t replacement = GetKoreanReplacement(unit); replacement != 0) {
            kept.push_back(replacement);
        }
    }
    return Strings::FromUtf16(kept);
}

bool AIChatInputRules::IsProblematicKoreanChar(char16_t unit) {
    return (unit >= 0x3130 && unit <= 0x318F) || (unit >= 0x1100 && unit <= 0x11FF);
}

char16_t AIChatInputRules::GetKoreanReplacement(char16_t unit) {
    if (unit >= 0x3131 && unit <= 0x3163) return unit;
    switch (unit) {
        case 0x1100: return 0x3131;
        case 0x1102: return 0x3134;
        case 0x1103: return 0x3137;
        case 0x1105: return 0x3139;
        case 0x1106: return 0x3141;
        case 0x1107: return 0x3142;
        case 0x1109: return 0x3145;
        case 0x110B: return 0x3147;
        case 0x110C: return 0x3148;
        case 0x110E: return 0x314A;
        case 0x110F: return 0x314B;
        case 0x1110: return 0x314C;
        case 0x1111: return 0x314D;
        case 0x1112: return 0x314E;
        default: return 0;
    }
}

bool AIChatInputRules::ValidateUserInput(std::string_view text, double nowSeconds) {
    if (!enableInputFiltering) return true;
    if (text.empty() || Strings::Utf16Length(text) > static_cast<size_t>(maxMessageLength)) return false;
    if (SanitizeInput(text).empty()) return false;
    if (!CheckRateLimit(nowSeconds)) return false;
    const std::string lower = Strings::ToLower(text);
    for (const std::string& pattern : blockedPatterns) {
        if (Strings::Contains(lower, Strings::ToLower(pattern))) return false;
    }
    return true;
}

bool AIChatInputRules::CheckRateLimit(double nowSeconds) {
    while (!recentMessageTimes.empty() && nowSeconds - recentMessageTimes.front() > 60) recentMessageTimes.pop_front();
    if (static_cast<int>(recentMessageTimes.size()) >= maxMessagesPerMinute) return false;
    recentMessageTimes.push_back(nowSeconds);
    return true;
}

std::string AIChatInputRules::SanitizeInput(std::string_view text) const {
    if (!enableInputFiltering || text.empty()) return std::string(text);
    static const Regex tags("<.*?>");
    static const Regex strange(R"([^\w\s가-힣ㄱ-ㅎㅏ-ㅣ!?.,\-])");
    static const Regex spaces(R"(\s+)");
    std::string cleaned = tags.Replace(text, "");
    cleaned = strange.Replace(cleaned, "");
    cleaned = spaces.Replace(cleaned, " ");
    return Strings::Trim(cleaned);
}
