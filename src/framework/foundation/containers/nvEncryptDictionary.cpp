#include "framework/foundation/containers/nvEncryptDictionary.h"

#include "engine/core/Format.h"
#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"
#include "framework/foundation/codecs/SavedText.h"

namespace {

constexpr std::string_view kReservedInKeys = "=;";
constexpr std::string_view kReservedInValues = ";";

}  // namespace

nvEncryptDictionary::nvEncryptDictionary(nvEncrypt cell) : nvEncryptContainer(std::move(cell)) {
    Reload();
}

void nvEncryptDictionary::Update(std::string_view key, std::string_view text) {
    if (const nvEncryptValue* entry = Find(key)) {
        entry->xValue.SetString(text);
    } else {
        Set(key, {key, text});
    }
    SetChanged();
}

void nvEncryptDictionary::Update(std::string_view key, float number) {
    Update(key, ToText(number));
}
void nvEncryptDictionary::Update(std::string_view key, double number) {
    Update(key, ToText(number));
}

int nvEncryptDictionary::Add(std::string_view key, int amount) {
    const int sum = Numbers::WrapAdd(GetInt(key), amount);
    Update(key, sum);
    return sum;
}

void nvEncryptDictionary::Add(std::string_view key, std::string_view text) {
    Update(key, GetString(key).append(text));
}

std::string nvEncryptDictionary::GetString(std::string_view key, std::string_view fallback) const {
    const nvEncryptValue* entry = Find(key);
    return entry ? entry->xValue.AsString() : std::string(fallback);
}

int64_t nvEncryptDictionary::GetLong(std::string_view key) const {
    return SavedText::LongParse(GetString(key));
}

double nvEncryptDictionary::GetDouble(std::string_view key, double fallback) const {
    const nvEncryptValue* entry = Find(key);
    return entry ? entry->xValue.AsDouble() : fallback;
}

nvEncrypt nvEncryptDictionary::GetEncrypt(std::string_view key) const {
    const nvEncryptValue* entry = Find(key);
    return entry ? entry->xValue : nvEncrypt("");
}

void nvEncryptDictionary::RemoveItem(std::string_view key) {
    if (Remove(key)) SetChanged();
}

void nvEncryptDictionary::RemoveEntries(std::optional<std::string_view> keptPrefix, bool save) {
    if (empty()) return;
    RemoveIf(
        [&](const std::string& key, const nvEncryptValue&) { return !keptPrefix || !key.starts_with(*keptPrefix); });
    SetChanged();
    if (save) Save();
}

int nvEncryptDictionary::GetNum(std::string_view prefix) const {
    int sum = 0;
    for (const auto& [key, entry] : *this) {
        if (key.starts_with(prefix)) sum = Numbers::WrapAdd(sum, entry.xValue.AsInt());
    }
    return sum;
}

const nvEncryptValue* nvEncryptDictionary::GetItem(std::string_view prefix) const {
    const nvEncryptValue* greatest = nullptr;
    for (const auto& [key, entry] : *this) {
        if (!key.starts_with(prefix) || entry.xValue.AsInt() < 1) continue;
        if (!greatest || Strings::Collate(key, greatest->xID.Text()) > 0) greatest = &entry;
    }
    return greatest;
}

std::string nvEncryptDictionary::GetLogData() const {
    std::string text;
    for (const auto& [key, entry] : *this) text += key + " = " + entry.xValue.AsString() + "@";
    return text;
}

void nvEncryptDictionary::ReadText(std::string_view text) {
    Clear();
    for (const auto& [key, value] : SavedText::Entries(text, ';')) {
        Update(SavedText::Unescape(key, kReservedInKeys), SavedText::Unescape(value, kReservedInValues));
    }
}

std::string nvEncryptDictionary::WriteText() const {
    std::string text;
    for (const auto& [key, entry] : *this) {
        text += SavedText::Escape(key, kReservedInKeys) + "=" +
                SavedText::Escape(entry.xValue.AsString(), kReservedInValues) + ";";
    }
    return text;
}
