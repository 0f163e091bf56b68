#include "framework/services/settings/nvStrValue.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "framework/foundation/codecs/SavedText.h"

void nvStrValue::Parse(std::string_view data, char separator) {
    const std::vector<std::string> pieces = Strings::Split(data, separator);
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
        const size_t sign = piece->find('=');
        if (sign != std::string::npos) SetString(piece->substr(0, sign), piece->substr(sign + 1));
    }
    m_bChanged = false;
}

std::string nvStrValue::ToData(char separator) const {
    std::string data;
    for (const auto& [key, value] : m_dicData) data += Format("{0}={1}{2}", key, value, separator);
    return data;
}

size_t nvStrValue::IndexOf(std::string_view key) const {
    return std::ranges::find_if(m_dicData, [&](const auto& entry) { return entry.first == key; }) - m_dicData.begin();
}

void nvStrValue::SetString(std::string_view key, std::string value) {
    const size_t index = IndexOf(key);
    if (index == m_dicData.size()) m_dicData.emplace_back(key, "");
    m_dicData[index].second = std::move(value);
    m_bChanged = true;
}

void nvStrValue::SetFloat(std::string_view key, float value) {
    SetString(key, ToText(value));
}

std::string nvStrValue::GetString(std::string_view key, std::string_view fallback) const {
    const size_t index = IndexOf(key);
    return index < m_dicData.size() ? m_dicData[index].second : std::string(fallback);
}

int64_t nvStrValue::GetLong(std::string_view key, int64_t fallback) const {
    const size_t index = IndexOf(key);
    return index < m_dicData.size() ? LongParse(m_dicData[index].second) : fallback;
}

float nvStrValue::GetFloat(std::string_view key, float fallback) const {
    return Strings::ParseFloat(GetString(key)).value_or(fallback);
}

int64_t nvStrValue::LongParse(std::string_view text) {
    return SavedText::LongParse(text);
}
