#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"
#include "framework/foundation/cells/nvEncrypt.h"

/// Numbered flags in a store, 32 to an integer cell: bit 40 of "Tut_Mask" is bit 8 of the cell "Tut_Mask1".
class nvEncryptBitCheck {
public:
    static constexpr int nSplitNum = 32;

    nvEncryptBitCheck() = default;
    nvEncryptBitCheck(nvEncryptDB* store, std::string name);
    /// A set with no name, in a store of its own.
    explicit nvEncryptBitCheck(std::string_view storeName);

    void Set(int bit);
    void UnSet(int bit);
    bool IsSet(int bit) const;
    /// The whole word that holds the bit.
    uint32_t Val(int bit) const;
    /// Removes the words that hold the bits below `highestBit`, and every word that this object has touched.
    void Clear(int highestBit);
    /// Saves the store, with no flush, if a bit has been written.
    void Save();

private:
    std::string WordKey(int group) const;
    void Write(int bit, uint32_t word);

    Ref<nvEncryptDB> m_cDB;
    std::string m_sName;
    mutable std::set<int> m_touchedGroups;
    bool m_bChanged = false;
};

/// Many bit sets of one store, named "group/name". They are saved with the store.
class nvEncryptBitCheckMng {
public:
    nvEncryptBitCheckMng() = default;
    nvEncryptBitCheckMng(nvEncryptDB* store, std::string group) { Init(store, std::move(group)); }
    void Init(nvEncryptDB* store, std::string group);

    void Set(std::string_view name, int bit) { Named(name).Set(bit); }
    void UnSet(std::string_view name, int bit) { Named(name).UnSet(bit); }
    bool IsSet(std::string_view name, int bit) const { return Named(name).IsSet(bit); }
    uint32_t Val(std::string_view name, int bit) const { return Named(name).Val(bit); }
    void Clear(std::string_view name, int highestBit) { Named(name).Clear(highestBit); }

private:
    nvEncryptBitCheck& Named(std::string_view name) const;

    Ref<nvEncryptDB> m_cDB;
    std::string m_sGroup;
    mutable OrderedMap<std::string, nvEncryptBitCheck> m_dicValue;
};
