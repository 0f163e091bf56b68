#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class FormatArg;
class Json;
class nvEncryptDB;

/// What a cell holds. The numbers are saved. `FloatLong` and `DoubleLong` mark a float or double that is whole.
enum class nvEncryptType {
    None = 0,
    Encrypt = 1,
    Bool = 2,
    Short = 3,
    Int = 4,
    Float = 5,
    FloatLong = 6,
    Double = 7,
    DoubleLong = 8,
    Long = 9,
    ULong = 10,
    String = 11,
    JSONNode = 12,
    Custom = 255,
};

/// A handle to a protected cell: one number, flag or text, with a random key and a check value. Copies of a handle
/// share the cell, and a write marks the store that owns the cell as changed.
///
///     nvEncrypt xGold = db->GetNewEncrypt("Gold", 100);  // The store's own cell.
///     xGold.SetInt(xGold.AsInt() + 5);                   // Or xGold.AddInt(5).
///     nvEncrypt xPrice = 30;                             // A new cell in no store.
///
/// A null handle reads as 0, false or the empty text, and throws when written. Handles compare by identity.
/// `cell = 5`, `cell == 5` and `if (cell)` do not compile, because each could mean the handle or the value.
class nvEncrypt {
public:
    /// The key of a cell that was never keyed. No drawn key is negative.
    static constexpr int EncryptKey = -771'204'583;

    nvEncrypt() = default;
    nvEncrypt(std::nullptr_t) {}

    // Each of these makes a new cell, flagged as changed, in no store.
    nvEncrypt(std::string text);
    nvEncrypt(std::string_view text) : nvEncrypt(std::string(text)) {}
    nvEncrypt(const char* text) : nvEncrypt(std::string(text)) {}
    nvEncrypt(short value);
    nvEncrypt(int value);
    nvEncrypt(int64_t value);
    nvEncrypt(uint64_t value);
    nvEncrypt(float value);
    nvEncrypt(double value);
    nvEncrypt(std::same_as<bool> auto value) : nvEncrypt(Create(nvEncryptType::Bool)) { SetBool(value); }

    /// A new cell with the zero of `Bool`, `Short`, `Int`, `Float`, `Double`, `Long`, `ULong` or `String`; else null.
    static nvEncrypt Create(nvEncryptType type);
    static nvEncrypt CreateInt(int value) { return value; }
    static nvEncrypt CreateString(std::string text) { return text; }
    /// A new cell of the same kind and value, with its own key, in no store.
    nvEncrypt Clone() const;

    template <class T>
        requires(std::is_arithmetic_v<T> || std::convertible_to<T, std::string_view>) && (!std::is_null_pointer_v<T>)
    nvEncrypt& operator=(const T&) = delete;  // Write with SetInt or SetString, or rebind with `= nvInt(5)`.
    template <class T>
        requires(std::is_arithmetic_v<T> || std::convertible_to<T, std::string_view>) && (!std::is_null_pointer_v<T>)
    bool operator==(const T&) const = delete;  // Compare AsInt() or AsString().
    bool operator==(const nvEncrypt&) const = default;
    bool IsNull() const { return !m_cell; }

    // ---- Reading. Any kind reads as any other: the text "12.7" is the integer 12, and "abc" is 0.

    int AsInt() const { return static_cast<int>(AsLong()); }
    short AsShort() const { return static_cast<short>(AsLong()); }
    int64_t AsLong() const;
    uint64_t AsULong() const { return static_cast<uint64_t>(AsLong()); }
    float AsFloat() const { return static_cast<float>(AsDouble()); }
    double AsDouble() const;
    bool AsBool() const { return AsLong() != 0; }
    std::string AsString() const;
    /// The text of a text cell without a copy, until its next write. Empty for a number.
    std::string_view Text() const;

    int ToInt() const { return AsInt(); }
    int64_t ToLong() const { return AsLong(); }
    double ToDouble() const { return AsDouble(); }
    std::string ToStr() const { return AsString(); }
    FormatArg ToFormatArg() const;

    // ---- Writing. The handle stays as it is, so a const one can write.

    void SetInt(int value) const;
    void SetShort(short value) const;
    void SetLong(int64_t value) const;
    void SetULong(uint64_t value) const;
    void SetFloat(float value) const;
    void SetDouble(double value) const;
    void SetBool(bool value) const;
    void SetString(std::string_view text) const;
    /// Copies the other cell's value into this cell, which stays in its own store.
    void SetEncrypt(const nvEncrypt& other) const;
    /// These wrap around, and give the new value.
    int AddInt(int amount) const;
    int64_t AddLong(int64_t amount) const;

    // ---- Kinds

    /// The kind that the cell was made as, whatever has been written since.
    nvEncryptType Tag() const;
    /// The type of the value held now.
    nvEncryptType HeldType() const;
    bool IsInt() const { return Tag() == nvEncryptType::Int; }
    bool IsLong() const { return Tag() == nvEncryptType::Long; }
    bool IsULong() const { return Tag() == nvEncryptType::ULong; }
    bool IsFloat() const { return Tag() == nvEncryptType::Float; }
    bool IsDouble() const { return Tag() == nvEncryptType::Double; }
    bool IsBool() const { return Tag() == nvEncryptType::Bool; }
    bool IsString() const { return Tag() == nvEncryptType::String; }

    // ---- The cell text, "nv^:tag:key:check:Base64 of the value"

    std::string Stringify() const;
    void AppendCellText(std::string& out) const;
    /// Whether the text has a cell text's five parts, sound or not.
    static bool IsCellText(std::string_view text);
    /// An integer 0 for what is no cell text or has an unknown tag; null for a cell text with a malformed part.
    static nvEncrypt Parse(std::string_view text);
    /// False, with the cell as it was, unless the text is a sound cell text.
    bool UpdateParse(std::string_view text) const;

    // ---- For stores

    /// A store writes only the cells with this flag. Every write sets it, and saving does not clear it.
    bool IsChanged() const;
    void SetChanged(bool changed = true) const;
    /// Makes the value 0 or the empty text, and clears the flag.
    void SetEmpty() const;
    /// Whether there is another handle to this cell.
    bool IsShared() const { return m_cell.use_count() > 1; }
    nvEncryptDB* GetDB() const;
    void SetDB(nvEncryptDB* store) const;

private:
    struct Cell;

    static nvEncrypt OfKind(nvEncryptType kind);
    const Cell& Read() const;
    Cell& Write() const;

    std::shared_ptr<Cell> m_cell;
};

/// A handle that begins with a new cell of one kind: `nvInt xCount;` holds 0, and `nvString("a")` holds "a".
template <class T>
class nvTypedEncrypt : public nvEncrypt {
public:
    explicit nvTypedEncrypt(T value = {}) : nvEncrypt(value) {}
};

using nvBool = nvTypedEncrypt<bool>;
using nvShort = nvTypedEncrypt<short>;
using nvInt = nvTypedEncrypt<int>;
using nvLong = nvTypedEncrypt<int64_t>;
using nvULong = nvTypedEncrypt<uint64_t>;
using nvFloat = nvTypedEncrypt<float>;
using nvDouble = nvTypedEncrypt<double>;
using nvString = nvTypedEncrypt<std::string_view>;

/// A new cell with a JSON value: a text, a flag, an integer for a whole number, else a double. Anything else gives an
/// empty text.
nvEncrypt AsEncrypt(const Json& value);

/// Takes in a remote document or table row. With `onlyListed`, its "__encrypts" list (",price,count,") is dropped.
/// The values read as before: a JSON value has no key, and is protected once it is put into a cell.
void EncryptFields(Json& object, bool onlyListed);
