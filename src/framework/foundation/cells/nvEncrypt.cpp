#include "framework/foundation/cells/nvEncrypt.h"

#include <array>
#include <bit>
#include <charconv>
#include <random>
#include <stdexcept>

#include "engine/core/Codecs.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"
#include "framework/foundation/stores/nvEncryptDB.h"

using enum nvEncryptType;

namespace {

constexpr std::string_view kPrefix = "nv^:";
constexpr int kKeyLimit = 9'999'999;

/// A cell's key hides its value in memory and plays no part in the game, so it comes from a chance of its own: every
/// cell that the tables or the save make would otherwise move each later draw of the game's seeded chance.
int DrawCellKey() {
    static std::minstd_rand keys(20260105);
    return std::uniform_int_distribution<int>(1, kKeyLimit - 1)(keys);
}

int64_t GetEncryptStringKey(std::string_view text, int key) {
    auto total = static_cast<uint64_t>(key);
    for (size_t place = text.size(); place-- > 0;) total = total * 31 + static_cast<uint8_t>(text[place]) + place;
    return static_cast<int64_t>(total);
}

/// The tag, key, check value and value of a cell text.
std::optional<std::array<std::string_view, 4>> SplitCellText(std::string_view text) {
    if (!text.starts_with(kPrefix)) return std::nullopt;
    text.remove_prefix(kPrefix.size());
    std::array<std::string_view, 4> parts;
    for (int index = 0; index < 3; ++index) {
        const size_t colon = text.find(':');
        if (colon == text.npos) return std::nullopt;
        parts[index] = text.substr(0, colon);
        text.remove_prefix(colon + 1);
    }
    parts[3] = text;
    return parts;
}

/// `None` for a type that no cell is read or created as.
nvEncryptType KindOf(nvEncryptType type) {
    switch (type) {
        case Short: return Int;
        case FloatLong: return Float;
        case DoubleLong: return Double;
        default: return type >= Bool && type <= String ? type : None;
    }
}

void AppendPart(std::string& out, std::integral auto number, int base = 10) {
    char digits[24];
    out.append(digits, std::to_chars(digits, std::end(digits), number, base).ptr) += ':';
}

}  // namespace

struct nvEncrypt::Cell {
    struct Value {
        nvEncryptType type = None;
        int key = EncryptKey;
        /// An integer, or the bits of a fraction.
        int64_t number = 0;
        int64_t check = 0;
        std::string text;

        bool IsFraction() const { return type == Float || type == Double; }
        double Fraction() const { return std::bit_cast<double>(number); }

        void DrawKey() {
            key = DrawCellKey();
            check = type == String ? GetEncryptStringKey(text, key) : number ^ key;
        }

        static std::optional<Value> FromCellText(std::string_view cellText);
    };

    void Store(Value stored) {
        if (stored.key == EncryptKey) stored.DrawKey();
        value = std::move(stored);
        changed = true;
        if (owner) owner->SetChanged();
    }

    void StoreReal(double real, nvEncryptType wholeType, nvEncryptType fractionType) {
        const int64_t whole = Numbers::ToLong(real);
        if (static_cast<double>(whole) == real) return Store({.type = wholeType, .number = whole});
        Store({.type = fractionType, .number = std::bit_cast<int64_t>(real)});
    }

    Value value;
    nvEncryptType kind = None;
    bool changed = false;
    Ref<nvEncryptDB> owner;
};

std::optional<nvEncrypt::Cell::Value> nvEncrypt::Cell::Value::FromCellText(std::string_view cellText) {
    const auto parts = SplitCellText(cellText);
    if (!parts) return std::nullopt;
    const auto tag = Strings::ParseInt((*parts)[0]);
    const auto key = Strings::ParseHex((*parts)[1]);
    const auto check = Strings::ParseLong((*parts)[2]);
    auto text = Codecs::FromBase64((*parts)[3]);
    if (!tag || !key || *key > UINT32_MAX || !check || !text) return std::nullopt;

    Value value{.type = static_cast<nvEncryptType>(*tag), .key = static_cast<int>(*key), .check = *check};
    if (value.type == String) {
        value.text = std::move(*text);
    } else if (value.IsFraction()) {
        value.number = std::bit_cast<int64_t>(Strings::ParseDouble(*text).value_or(0));
    } else {
        value.number = Strings::ParseLong(*text).value_or(0);
    }
    return value;
}

nvEncrypt nvEncrypt::OfKind(nvEncryptType kind) {
    nvEncrypt made;
    made.m_cell = std::make_shared<Cell>();
    made.m_cell->kind = kind;
    return made;
}

const nvEncrypt::Cell& nvEncrypt::Read() const {
    static const Cell null{.value = {.type = String}};
    return m_cell ? *m_cell : null;
}

nvEncrypt::Cell& nvEncrypt::Write() const {
    if (!m_cell) throw std::logic_error("a null cell was written");
    return *m_cell;
}

nvEncrypt::nvEncrypt(std::string text) : nvEncrypt(OfKind(String)) {
    Write().Store({.type = String, .text = std::move(text)});
}
nvEncrypt::nvEncrypt(short value) : nvEncrypt(OfKind(Int)) {
    SetShort(value);
}
nvEncrypt::nvEncrypt(int value) : nvEncrypt(OfKind(Int)) {
    SetInt(value);
}
nvEncrypt::nvEncrypt(int64_t value) : nvEncrypt(OfKind(Long)) {
    SetLong(value);
}
nvEncrypt::nvEncrypt(uint64_t value) : nvEncrypt(OfKind(ULong)) {
    SetULong(value);
}
nvEncrypt::nvEncrypt(float value) : nvEncrypt(OfKind(Float)) {
    SetFloat(value);
}
nvEncrypt::nvEncrypt(double value) : nvEncrypt(OfKind(Double)) {
    SetDouble(value);
}

nvEncrypt nvEncrypt::Create(nvEncryptType type) {
    if (KindOf(type) == None || type == FloatLong || type == DoubleLong) return nullptr;
    const nvEncrypt made = OfKind(KindOf(type));
    made.Write().Store({.type = type == Float ? FloatLong : type == Double ? DoubleLong : type});
    return made;
}

nvEncrypt nvEncrypt::Clone() const {
    switch (Tag()) {
        case Bool: return AsBool();
        case Int: return AsInt();
        case Long: return AsLong();
        case ULong: return AsULong();
        case Float: return AsFloat();
        case Double: return AsDouble();
        case String: return AsString();
        default: return nullptr;
    }
}

int64_t nvEncrypt::AsLong() const {
    const Cell::Value& value = Read().value;
    if (value.type == String) {
        // A double holds only 53 bits of a long.
        if (const auto exact = Strings::ParseLong(value.text)) return *exact;
    } else if (!value.IsFraction()) {
        return value.number;
    }
    return Numbers::ToLong(AsDouble());
}

double nvEncrypt::AsDouble() const {
    const Cell::Value& value = Read().value;
    if (value.type == String) return Strings::ParseDouble(value.text).value_or(0);
    return value.IsFraction() ? value.Fraction() : static_cast<double>(value.number);
}

std::string nvEncrypt::AsString() const {
    const Cell::Value& value = Read().value;
    if (value.type == String) return value.text;
    if (value.type == Bool) return value.number != 0 ? "true" : "false";
    return value.IsFraction() ? ToText(value.Fraction()) : std::to_string(value.number);
}

std::string_view nvEncrypt::Text() const {
    return Read().value.text;
}

FormatArg nvEncrypt::ToFormatArg() const {
    if (HeldType() == String || HeldType() == Bool) return AsString();
    if (HeldType() == Float) return AsFloat();
    return HeldType() == Double ? FormatArg(AsDouble()) : FormatArg(AsLong());
}

void nvEncrypt::SetInt(int value) const {
    Write().Store({.type = Int, .number = value});
}
void nvEncrypt::SetShort(short value) const {
    Write().Store({.type = Short, .number = value});
}
void nvEncrypt::SetLong(int64_t value) const {
    Write().Store({.type = Long, .number = value});
}
void nvEncrypt::SetULong(uint64_t value) const {
    Write().Store({.type = ULong, .number = static_cast<int64_t>(value)});
}
void nvEncrypt::SetFloat(float value) const {
    Write().StoreReal(value, FloatLong, Float);
}
void nvEncrypt::SetDouble(double value) const {
    Write().StoreReal(value, DoubleLong, Double);
}
void nvEncrypt::SetBool(bool value) const {
    Write().Store({.type = Bool, .number = value});
}
void nvEncrypt::SetString(std::string_view text) const {
    Write().Store({.type = String, .text = std::string(text)});
}
void nvEncrypt::SetEncrypt(const nvEncrypt& other) const {
    Write().Store(other.Read().value);
}

int nvEncrypt::AddInt(int amount) const {
    SetInt(Numbers::WrapAdd(AsInt(), amount));
    return AsInt();
}

int64_t nvEncrypt::AddLong(int64_t amount) const {
    SetLong(Numbers::WrapAdd(AsLong(), amount));
    return AsLong();
}

nvEncryptType nvEncrypt::Tag() const {
    return Read().kind;
}
nvEncryptType nvEncrypt::HeldType() const {
    return Read().value.type;
}

std::string nvEncrypt::Stringify() const {
    std::string text;
    AppendCellText(text);
    return text;
}

void nvEncrypt::AppendCellText(std::string& out) const {
    const Cell::Value& value = Read().value;
    out += kPrefix;
    AppendPart(out, static_cast<int>(value.type));
    AppendPart(out, static_cast<uint32_t>(value.key), 16);
    AppendPart(out, value.check);
    out += Codecs::ToBase64(value.type == Bool ? std::to_string(value.number) : AsString());
}

bool nvEncrypt::IsCellText(std::string_view text) {
    return SplitCellText(text).has_value();
}

nvEncrypt nvEncrypt::Parse(std::string_view text) {
    std::optional<Cell::Value> value = Cell::Value::FromCellText(text);
    if (!value) return IsCellText(text) ? nvEncrypt() : nvInt(0);
    if (KindOf(value->type) == None) return nvInt(0);
    if (value->type == Short) value->type = Int;

    const nvEncrypt made = OfKind(KindOf(value->type));
    made.Write().Store(std::move(*value));
    return made;
}

bool nvEncrypt::UpdateParse(std::string_view text) const {
    std::optional<Cell::Value> value = Cell::Value::FromCellText(text);
    if (!value || KindOf(value->type) == None) return false;
    Write().Store(std::move(*value));
    return true;
}

bool nvEncrypt::IsChanged() const {
    return Read().changed;
}
void nvEncrypt::SetChanged(bool changed) const {
    Write().changed = changed;
}

void nvEncrypt::SetEmpty() const {
    Write().Store({.type = HeldType()});
    SetChanged(false);
}

nvEncryptDB* nvEncrypt::GetDB() const {
    return Read().owner;
}
void nvEncrypt::SetDB(nvEncryptDB* store) const {
    Write().owner = store;
}

nvEncrypt AsEncrypt(const Json& value) {
    if (value.IsBool()) return value.AsBool();
    if (!value.IsNumber()) return value.AsString();
    if (value.AsDouble() == value.AsInt()) return value.AsInt();
    return value.IsInteger() ? nvEncrypt(value.AsLong()) : nvEncrypt(value.AsDouble());
}

void EncryptFields(Json& object, bool onlyListed) {
    constexpr std::string_view kList = "__encrypts";
    constexpr size_t kShortestList = 4;
    if (onlyListed && object[kList].AsString().size() >= kShortestList) object.Remove(kList);
}
