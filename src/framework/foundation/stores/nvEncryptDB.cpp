#include "framework/foundation/stores/nvEncryptDB.h"

#include <stdexcept>

#include "engine/core/Codecs.h"
#include "engine/core/Crypto.h"
#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "engine/io/Settings.h"
#include "framework/foundation/codecs/SavedText.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/containers/nvEncryptFlags.h"
#include "framework/foundation/containers/nvEncryptHashSet.h"
#include "framework/foundation/containers/nvEncryptItemCounter.h"
#include "framework/foundation/containers/nvEncryptItemList.h"
#include "framework/foundation/containers/nvEncryptJSONObject.h"

namespace {

constexpr char kEntryEnd = '`';
constexpr std::string_view kReservedInKeys = "=`";

std::string StoreKey() {
    return Settings::GetString("cipher.storeKey");
}
std::string StoreIv() {
    return Settings::GetString("cipher.storeIv");
}
std::string NameKey() {
    return Settings::GetString("cipher.storeNameKey");
}

struct Contents {
    OrderedMap<std::string, nvEncrypt> cells;
    /// False when anything had to be left out or guessed.
    bool whole = true;
};

Contents Decipher(std::string_view data) {
    if (data.empty()) return {};
    const auto text = Crypto::AesCbcDecrypt(Codecs::FromBase64(data).value_or(""), StoreKey(), StoreIv());
    if (!text) return {.whole = false};

    const auto entries = SavedText::Entries(*text, kEntryEnd);
    Contents contents;
    contents.whole = text->empty() || (text->back() == kEntryEnd && !entries.empty());
    contents.cells.Reserve(entries.size());
    for (const auto& [escapedKey, cellText] : entries) {
        const std::string key = SavedText::Unescape(escapedKey, kReservedInKeys);
        const nvEncrypt cell = nvEncrypt::Parse(cellText);
        if (cell.IsNull() || !nvEncrypt::IsCellText(cellText)) contents.whole = false;
        if (cell.IsNull() || contents.cells.TryAdd(key, cell)) continue;
        Log::Warning("Duplicate Key: {}", key);
        contents.cells.Set(key, cell);
    }
    return contents;
}

}  // namespace

nvEncryptDB::nvEncryptDB(std::string name) : m_sDB(std::move(name)), m_dicData(ReadPreference()) {
    for (const auto& [key, cell] : m_dicData) cell.SetDB(this);
}

nvEncryptDB::~nvEncryptDB() = default;

nvEncryptDB::Cells nvEncryptDB::ReadPreference() {
    const std::string key = PreferenceKey(m_sDB);
    const std::string data = Preferences::GetString(key);
    Contents contents = Decipher(data);
    m_damaged = !contents.whole;
    if (!contents.whole) {
        // Named by its digest, so that a later mishap cannot overwrite an earlier one.
        const std::string keptAs = key + ".damaged." + Crypto::Md5Hex(data).substr(0, 8);
        Preferences::SetString(keptAs, data);
        Log::Warning("[nvEncryptDB] The store {} is damaged; its value is kept as the preference {}", m_sDB, keptAs);
    }
    return std::move(contents.cells);
}

// ---- Cells

nvEncrypt nvEncryptDB::Adopt(std::string_view key, nvEncrypt cell, bool saved) {
    cell.SetDB(this);
    cell.SetChanged(saved);
    return m_dicData.Set(key, std::move(cell));
}

nvEncrypt nvEncryptDB::GetEncrypt(std::string_view key) const {
    return m_dicData.Get(key);
}

nvEncrypt nvEncryptDB::GetEncrypt(std::string_view key, int fallback) {
    return HasKey(key) ? GetEncrypt(key) : Adopt(key, fallback, /*saved=*/true);
}

nvEncrypt nvEncryptDB::GetNewEncrypt(std::string_view key, nvEncryptType type) {
    return HasKey(key) ? GetEncrypt(key) : Adopt(key, nvEncrypt::Create(type), /*saved=*/false);
}

nvEncrypt nvEncryptDB::GetNewEncrypt(std::string_view key, int fallback) {
    return HasKey(key) ? GetEncrypt(key) : Adopt(key, fallback, /*saved=*/false);
}

nvEncrypt nvEncryptDB::GetNewEncrypt(std::string_view key, std::string_view fallback) {
    return HasKey(key) ? GetEncrypt(key) : Adopt(key, fallback, /*saved=*/false);
}

void nvEncryptDB::Remove(std::string_view key) {
    if (const auto container = m_containers.Get(key)) {
        GetEncrypt(key).SetEmpty();
        container->Reload();
    } else if (m_dicData.Remove(key)) {
        SetChanged();
    }
}

// ---- Values

int nvEncryptDB::GetInt(std::string_view key, int fallback) const {
    return static_cast<int>(GetLong(key, fallback));
}

int64_t nvEncryptDB::GetLong(std::string_view key, int64_t fallback) const {
    const nvEncrypt* cell = m_dicData.Find(key);
    return cell ? cell->AsLong() : fallback;
}

float nvEncryptDB::GetFloat(std::string_view key, float fallback) const {
    return static_cast<float>(GetDouble(key, fallback));
}

double nvEncryptDB::GetDouble(std::string_view key, double fallback) const {
    const nvEncrypt* cell = m_dicData.Find(key);
    return cell ? cell->AsDouble() : fallback;
}

bool nvEncryptDB::GetBool(std::string_view key, bool fallback) const {
    return GetLong(key, fallback) != 0;
}

std::string nvEncryptDB::GetString(std::string_view key, std::string_view fallback) const {
    const nvEncrypt* cell = m_dicData.Find(key);
    return cell ? cell->AsString() : std::string(fallback);
}

void nvEncryptDB::SetInt(std::string_view key, int value) {
    GetNewEncrypt(key, nvEncryptType::Int).SetInt(value);
}
void nvEncryptDB::SetLong(std::string_view key, int64_t value) {
    GetNewEncrypt(key, nvEncryptType::Long).SetLong(value);
}
void nvEncryptDB::SetFloat(std::string_view key, float value) {
    GetNewEncrypt(key, nvEncryptType::Float).SetFloat(value);
}
void nvEncryptDB::SetDouble(std::string_view key, double value) {
    GetNewEncrypt(key, nvEncryptType::Double).SetDouble(value);
}
void nvEncryptDB::SetBool(std::string_view key, bool value) {
    GetNewEncrypt(key, nvEncryptType::Bool).SetBool(value);
}
void nvEncryptDB::SetString(std::string_view key, std::string_view text) {
    GetNewEncrypt(key, nvEncryptType::String).SetString(text);
}

void nvEncryptDB::SetEncrypt(std::string_view key, const nvEncrypt& cell) {
    GetNewEncrypt(key, cell.IsNull() ? nvEncryptType::String : cell.Tag()).SetEncrypt(cell);
}

void nvEncryptDB::NewSetString(std::string_view key, std::string_view text) {
    if (!HasKey(key)) SetString(key, text);
}

int nvEncryptDB::AddInt(std::string_view key, int amount) {
    return GetNewEncrypt(key, nvEncryptType::Int).AddInt(amount);
}
int64_t nvEncryptDB::AddLong(std::string_view key, int64_t amount) {
    return GetNewEncrypt(key, nvEncryptType::Long).AddLong(amount);
}

// ---- Containers

template <class T>
std::shared_ptr<T> nvEncryptDB::GetContainer(std::string_view key) {
    if (!m_containers.Contains(key))
        m_containers.Set(key, std::make_shared<T>(GetNewEncrypt(key, nvEncryptType::String)));
    auto container = std::dynamic_pointer_cast<T>(m_containers.At(key));
    if (!container) throw std::logic_error(fmt::format("{}:{} holds another kind of container", m_sDB, key));
    return container;
}

std::shared_ptr<nvEncryptDictionary> nvEncryptDB::GetNewDictionary(std::string_view key) {
    return GetContainer<nvEncryptDictionary>(key);
}
std::shared_ptr<nvEncryptItemList> nvEncryptDB::GetNewItemList(std::string_view key) {
    return GetContainer<nvEncryptItemList>(key);
}
std::shared_ptr<nvEncryptItemCounter> nvEncryptDB::GetNewItemCounter(std::string_view key) {
    return GetContainer<nvEncryptItemCounter>(key);
}
std::shared_ptr<nvEncryptHashSet> nvEncryptDB::GetNewHashSet(std::string_view key) {
    return GetContainer<nvEncryptHashSet>(key);
}
std::shared_ptr<nvEncryptJSONObject> nvEncryptDB::GetNewJSONObject(std::string_view key) {
    return GetContainer<nvEncryptJSONObject>(key);
}
std::shared_ptr<nvEncryptFlags> nvEncryptDB::GetNewFlags(std::string_view key) {
    return GetContainer<nvEncryptFlags>(key);
}
nvEncryptBit nvEncryptDB::GetNewBitFlag(std::string_view key) {
    return nvEncryptBit(GetNewEncrypt(key, nvEncryptType::Long));
}

// ---- Saving

bool nvEncryptDB::Save(bool flush) {
    // Dictionaries come first, because their hooks may change other containers.
    for (const bool dictionaries : {true, false}) {
        for (const auto& [key, container] : m_containers) {
            const bool isDictionary = dynamic_cast<nvEncryptDictionary*>(container.get());
            if (isDictionary == dictionaries) container->Save();
        }
    }
    const bool write = m_bChanged && !m_superseded && !m_damaged;
    if (write) {
        Preferences::SetString(PreferenceKey(m_sDB), GetData());
        m_bChanged = false;
    }
    const bool flushed = !flush || Preferences::Save();
    return write && flushed;
}

void nvEncryptDB::KeepWhatWasRead() {
    // What was read is written at the next save, in place of the damaged text.
    if (std::exchange(m_damaged, false)) SetChanged();
}

std::string nvEncryptDB::GetData() const {
    std::string text;
    for (const auto& [key, cell] : m_dicData) {
        if (!cell.IsChanged()) continue;
        text += SavedText::Escape(key, kReservedInKeys);
        text += '=';
        cell.AppendCellText(text);
        text += kEntryEnd;
    }
    return Codecs::ToBase64(Crypto::AesCbcEncrypt(text, StoreKey(), StoreIv()));
}

bool nvEncryptDB::SetData(std::string_view data) {
    if (!Decipher(data).whole) {
        Log::Warning("[nvEncryptDB] Refused damaged data for the next start of the store {}", m_sDB);
        return false;
    }
    Preferences::SetString(PreferenceKey(m_sDB), data);
    m_superseded = true;
    return true;
}

bool nvEncryptDB::ChangeData(std::string_view data) {
    if (data.empty()) return false;
    const Contents contents = Decipher(data);
    if (!contents.whole) {
        Log::Warning("[nvEncryptDB] Refused damaged data for the store {}", m_sDB);
        return false;
    }
    Replace(contents.cells);
    m_damaged = false;
    SetChanged();
    OnChangeData.Raise();
    return true;
}

void nvEncryptDB::Reload() {
    Replace(ReadPreference());
    m_dicData.RemoveIf([](const std::string&, const nvEncrypt& cell) { return !cell.IsChanged() && !cell.IsShared(); });
    m_bChanged = false;
}

void nvEncryptDB::Replace(const Cells& cells) {
    // A cell that was never written holds only its default, which an absent key still stands for.
    for (const auto& [key, cell] : m_dicData)
        if (cell.IsChanged()) cell.SetEmpty();
    for (const auto& [key, cell] : cells) {
        if (const nvEncrypt* held = m_dicData.Find(key)) {
            held->SetEncrypt(cell);
        } else {
            Adopt(key, cell, /*saved=*/true);
        }
    }
    m_superseded = false;
    m_onCellsReplaced.Raise();
}

bool nvEncryptDB::IsWhole(std::string_view data) {
    return !data.empty() && Decipher(data).whole;
}

std::string nvEncryptDB::EncryptMem(std::string_view name) {
    return Codecs::ToBase64(Crypto::AesEcbEncrypt(name, NameKey()));
}

std::string nvEncryptDB::DecryptMem(std::string_view text) {
    return Crypto::AesEcbDecrypt(Codecs::FromBase64(text).value_or(""), NameKey()).value_or("");
}
