#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/OrderedMap.h"
#include "framework/foundation/containers/nvEncryptContainer.h"

/// The 64 bits of one long cell. Bit numbers wrap around.
class nvEncryptBit {
public:
    explicit nvEncryptBit(nvEncrypt word = nvLong()) : x_word(std::move(word)) {}

    void Set(int bit) { x_word.SetLong(static_cast<int64_t>(Val() | Mask(bit))); }
    void UnSet(int bit) { x_word.SetLong(static_cast<int64_t>(Val() & ~Mask(bit))); }
    bool IsSet(int bit) const { return (Val() & Mask(bit)) != 0; }
    uint64_t Val() const { return x_word.AsULong(); }

private:
    static uint64_t Mask(int bit) { return uint64_t{1} << (bit & 63); }

    nvEncrypt x_word;
};

/// Sparse numbered flags in one text cell, 64 to a slot, saved as "0=5;3=1".
class nvEncryptFlags : public nvEncryptContainer {
public:
    explicit nvEncryptFlags(nvEncrypt cell, bool parse = true);

    void Set(int bit);
    void UnSet(int bit);
    bool IsSet(int bit) const;
    /// The whole word that holds the bit.
    uint64_t Val(int bit) const;
    void Clear();

private:
    void ReadText(std::string_view text) override;
    std::string WriteText() const override;

    OrderedMap<int, nvEncryptBit> m_dicSlot;
};

using nvEncryptFlagsPtr = std::shared_ptr<nvEncryptFlags>;

/// Many sets of flags of one store, under the keys "group/name". They are saved with the store.
class nvEncryptFlagsMng {
public:
    nvEncryptFlagsMng() = default;
    nvEncryptFlagsMng(nvEncryptDB* store, std::string group) { Init(store, std::move(group)); }
    void Init(nvEncryptDB* store, std::string group);

    void Set(std::string_view name, int bit) { Named(name).Set(bit); }
    void UnSet(std::string_view name, int bit) { Named(name).UnSet(bit); }
    bool IsSet(std::string_view name, int bit) const { return Named(name).IsSet(bit); }
    uint64_t Val(std::string_view name, int bit) const { return Named(name).Val(bit); }
    void Clear(std::string_view name) { Named(name).Clear(); }

private:
    nvEncryptFlags& Named(std::string_view name) const;

    Ref<nvEncryptDB> m_cDB;
    std::string m_sGroup;
};
