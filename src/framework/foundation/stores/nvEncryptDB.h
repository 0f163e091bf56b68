#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Json.h"
#include "engine/core/OrderedMap.h"
#include "framework/foundation/cells/nvEncrypt.h"

class nvEncryptBit;
class nvEncryptContainer;
class nvEncryptDictionary;
class nvEncryptFlags;
class nvEncryptHashSet;
class nvEncryptItemCounter;
class nvEncryptItemList;
class nvEncryptJSONObject;

/// A named store of cells, and of the containers that live in its text cells. It is one enciphered preference, loaded
/// when the store is made and written by `Save` when something has changed. Stores come from `nvEncryptDBMng::GetDB`.
/// docs/save-format.md has the format.
class nvEncryptDB : public Object {
public:
    explicit nvEncryptDB(std::string name);
    ~nvEncryptDB() override;

    const std::string& Name() const { return m_sDB; }

    // ---- Cells

    /// Null when absent.
    nvEncrypt GetEncrypt(std::string_view key) const;
    /// An absent cell is made, and will be saved.
    nvEncrypt GetEncrypt(std::string_view key, int fallback);
    /// The cell to keep in a field. An absent one is made with the default, and is not saved until it is written.
    nvEncrypt GetNewEncrypt(std::string_view key, nvEncryptType type);
    nvEncrypt GetNewEncrypt(std::string_view key, int fallback);
    nvEncrypt GetNewEncrypt(std::string_view key, std::string_view fallback);

    bool HasKey(std::string_view key) const { return m_dicData.Contains(key); }
    std::vector<std::string> Keys() const { return m_dicData.Keys(); }
    /// A handle to the removed cell no longer reaches the store. A container on the key is emptied and goes on working.
    void Remove(std::string_view key);
    void DeleteKey(std::string_view key) { Remove(key); }

    // ---- Values. Reading makes no cell.

    int GetInt(std::string_view key, int fallback = 0) const;
    int64_t GetLong(std::string_view key, int64_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    double GetDouble(std::string_view key, double fallback = 0) const;
    bool GetBool(std::string_view key, bool fallback = false) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, int value);
    void SetInt(std::string_view key, const nvEncrypt& value) { SetInt(key, value.AsInt()); }
    void SetLong(std::string_view key, int64_t value);
    void SetFloat(std::string_view key, float value);
    void SetDouble(std::string_view key, double value);
    void SetBool(std::string_view key, bool value);
    void SetString(std::string_view key, std::string_view text);
    void SetEncrypt(std::string_view key, const nvEncrypt& cell);
    /// These two write only when the key is absent. Both store a text.
    void NewSetString(std::string_view key, std::string_view text);
    void NewSetInt(std::string_view key, int value) { NewSetString(key, std::to_string(value)); }

    /// These give the new value.
    int AddInt(std::string_view key, int amount);
    int AddInt(std::string_view key, const nvEncrypt& amount) { return AddInt(key, amount.AsInt()); }
    int64_t AddLong(std::string_view key, int64_t amount);
    void AddFloat(std::string_view key, float amount) { SetFloat(key, GetFloat(key) + amount); }
    void AddDouble(std::string_view key, double amount) { SetDouble(key, GetDouble(key) + amount); }
    void AddString(std::string_view key, std::string_view text) { SetString(key, GetString(key).append(text)); }

    /// For a record with `Json ToJson() const` and `static T FromJson(const Json&)`.
    template <class T>
    void SetClass(std::string_view key, const T& record) {
        SetString(key, record.ToJson().ToString());
    }
    template <class T>
    T GetClass(std::string_view key) const {
        return HasKey(key) ? T::FromJson(Json::Parse(GetString(key))) : T();
    }

    // ---- Containers. A key gives the same one every time, and the store saves it with itself.

    std::shared_ptr<nvEncryptDictionary> GetNewDictionary(std::string_view key);
    std::shared_ptr<nvEncryptItemList> GetNewItemList(std::string_view key);
    std::shared_ptr<nvEncryptItemCounter> GetNewItemCounter(std::string_view key);
    std::shared_ptr<nvEncryptHashSet> GetNewHashSet(std::string_view key);
    std::shared_ptr<nvEncryptJSONObject> GetNewJSONObject(std::string_view key);
    std::shared_ptr<nvEncryptFlags> GetNewFlags(std::string_view key);
    nvEncryptBit GetNewBitFlag(std::string_view key);

    // ---- Saving

    /// Writes the store's preference if anything changed, and says whether it did. `flush` also saves the preferences
    /// to disk, and a failure there gives false.
    bool Save(bool flush = true);
    bool IsChanged() const { return m_bChanged; }
    void SetChanged() { m_bChanged = true; }
    /// Goes back to what the preference holds. Held cells and containers follow.
    void Reload();

    /// Its preference could not be read whole when it was loaded. Until the player has chosen what to do, with
    /// `KeepWhatWasRead` or by restoring a backup, the store does not write its preference, so that nothing that was
    /// left out is lost by a save.
    bool IsDamaged() const { return m_damaged; }
    void KeepWhatWasRead();

    /// The enciphered cells. What containers have not yet saved is missing from it.
    std::string GetData() const;
    /// Puts an enciphered text into the preference, for the next start; memory stays as it is. So that the old contents
    /// cannot overwrite it on the way out, the store saves nothing more until `Reload` or `ChangeData`. False, with
    /// nothing changed, for a text that is not a whole store.
    bool SetData(std::string_view data);
    /// Writes nothing more until `Reload` or `ChangeData`: its preference was replaced or wiped for the next start.
    void Supersede() { m_superseded = true; }
    /// Replaces the contents in memory; held cells and containers follow, and cells that the text lacks become empty
    /// unless they were never written and so hold their default.
    /// False, with nothing changed, for a text that is empty or not a whole store.
    bool ChangeData(std::string_view data);
    Event<> OnChangeData;

    /// Whether an enciphered text is a whole store, which `SetData` and `ChangeData` take. The empty text is not.
    static bool IsWhole(std::string_view data);

    /// A store's name enciphered, and back; the empty text for what does not decipher.
    static std::string EncryptMem(std::string_view name);
    static std::string DecryptMem(std::string_view text);
    static std::string PreferenceKey(std::string_view name) { return "^" + EncryptMem(name); }

private:
    friend class nvEncryptContainer;
    using Cells = OrderedMap<std::string, nvEncrypt>;

    nvEncrypt Adopt(std::string_view key, nvEncrypt cell, bool saved);
    template <class T>
    std::shared_ptr<T> GetContainer(std::string_view key);
    Cells ReadPreference();
    void Replace(const Cells& cells);

    std::string m_sDB;
    /// Before the cells, whose loading sets it.
    bool m_damaged = false;
    Cells m_dicData;
    OrderedMap<std::string, std::shared_ptr<nvEncryptContainer>> m_containers;
    /// Heard by every container on one of this store's cells, whoever made it.
    Event<> m_onCellsReplaced;
    bool m_bChanged = false;
    bool m_superseded = false;
};
