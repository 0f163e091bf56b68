#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// A flat record of texts that lives inside one text: "a=1;b=2;". Keys and values must not hold the separator.
class nvStrValue {
public:
    nvStrValue() = default;
    nvStrValue(std::string_view data, char separator) { Parse(data, separator); }

    /// Adds the entries of a text, in which the first of a repeated key counts, and clears the changed flag.
    void Parse(std::string_view data, char separator);
    std::string ToData(char separator) const;
    bool IsChanged() const { return m_bChanged; }
    void Clear() { m_dicData.clear(); }

    void SetString(std::string_view key, std::string value);
    void SetInt(std::string_view key, int value) { SetLong(key, value); }
    void SetLong(std::string_view key, int64_t value) { SetString(key, std::to_string(value)); }
    void SetFloat(std::string_view key, float value);

    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    int GetInt(std::string_view key, int fallback = 0) const { return static_cast<int>(GetLong(key, fallback)); }
    int64_t GetLong(std::string_view key, int64_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;

    /// Gathers all the digits and skips the rest, also a "."; a "-" anywhere negates.
    static int64_t LongParse(std::string_view text);

private:
    size_t IndexOf(std::string_view key) const;

    std::vector<std::pair<std::string, std::string>> m_dicData;
    bool m_bChanged = false;
};

using zStrValue = nvStrValue;
