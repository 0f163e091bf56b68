#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/OrderedMap.h"
#include "framework/foundation/containers/nvEncryptContainer.h"

/// One entry of a dictionary. Both cells hold texts.
struct nvEncryptValue {
    nvEncrypt xID;
    nvEncrypt xValue;
};

/// Texts by key, saved as "Step=2;Clear=1;": the usual holder of a feature's state. Numbers go in and out as texts.
/// What it inherits from the map (`for (auto& [key, entry] : ...)`, `Count`, `Contains`, `Find`, `Remove`) does not
/// mark it as changed.
class nvEncryptDictionary : public nvEncryptContainer, public OrderedMap<std::string, nvEncryptValue> {
public:
    explicit nvEncryptDictionary(nvEncrypt cell);

    void Update(std::string_view key, std::string_view text);
    void Update(std::string_view key, std::integral auto number) { Update(key, std::to_string(number)); }
    void Update(std::string_view key, float number);
    void Update(std::string_view key, double number);
    /// Gives the sum.
    int Add(std::string_view key, int amount = 0);
    /// Appends.
    void Add(std::string_view key, std::string_view text);

    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    std::string GetValue(std::string_view key, std::string_view fallback = {}) const {
        return GetString(key, fallback);
    }
    /// These two read with `SavedText::LongParse`, for which "1.5" is 15. An absent key is 0.
    int GetInt(std::string_view key) const { return static_cast<int>(GetLong(key)); }
    int64_t GetLong(std::string_view key) const;
    /// The fallback is for an absent key; a text that is no number is 0.
    float GetFloat(std::string_view key, float fallback = 0) const {
        return static_cast<float>(GetDouble(key, fallback));
    }
    double GetDouble(std::string_view key, double fallback = 0) const;
    /// The entry's own cell, whose writes do not mark the dictionary; for an absent key, a new empty one.
    nvEncrypt GetEncrypt(std::string_view key) const;

    bool IsExistItem(std::string_view key) const { return !key.empty() && Contains(key); }
    void RemoveItem(std::string_view key);
    void RemoveAll() { RemoveEntries(std::nullopt, false); }
    void RemoveAll(std::same_as<bool> auto save) { RemoveEntries(std::nullopt, save); }
    /// Removes all but the keys that begin with `keptPrefix`.
    void RemoveAll(std::string_view keptPrefix, bool save = false) { RemoveEntries(keptPrefix, save); }

    // Over the keys with a prefix. These read with the cell's `AsInt`, for which "1.5" is 1.

    int GetNum(std::string_view prefix) const;
    bool IsNum(std::string_view prefix) const { return GetItem(prefix) != nullptr; }
    /// Of the entries that hold 1 or more, the one with the greatest key; or null.
    const nvEncryptValue* GetItem(std::string_view prefix) const;

    std::string GetLogData() const;

private:
    void RemoveEntries(std::optional<std::string_view> keptPrefix, bool save);
    void ReadText(std::string_view text) override;
    std::string WriteText() const override;
};

using nvEncryptDictionaryPtr = std::shared_ptr<nvEncryptDictionary>;
