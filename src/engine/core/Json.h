#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

/// A lenient JSON value. Reading never fails: what is absent is a null, and a value of another kind converts or gives
/// the fallback, so `reply["user"]["gold"].AsInt()` is always safe. Objects keep the order of their members. Copies of
/// an array or an object share its contents; `Clone` makes a separate one.
class Json {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };
    using Member = std::pair<std::string, Json>;

    Json() = default;
    Json(std::nullptr_t) {}
    Json(std::string text) : m_value(std::move(text)) {}
    Json(std::string_view text) : m_value(std::string(text)) {}
    Json(const char* text) : m_value(std::string(text)) {}
    Json(double number) : m_value(number) {}
    /// Keeps the short form: 0.1f is written as 0.1.
    Json(float number);
    template <std::integral T>
    Json(T value) {
        if constexpr (std::same_as<T, bool>) {
            m_value = value;
        } else {
            m_value = static_cast<int64_t>(value);
        }
    }

    static Json Array(std::initializer_list<Json> items = {});
    static Json Object(std::initializer_list<Member> members = {});
    template <class Range>
    static Json ArrayOf(const Range& items) {
        Json array = Array();
        for (const auto& item : items) array.Add(item);
        return array;
    }

    /// A null for malformed text. Comments and a byte order mark are skipped.
    static Json Parse(std::string_view text);
    /// Nothing for malformed text; `error` then says where and why.
    static std::optional<Json> TryParse(std::string_view text, std::string* error = nullptr);

    Kind GetKind() const;
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsBool() const { return GetKind() == Kind::Bool; }
    bool IsNumber() const { return GetKind() == Kind::Number; }
    bool IsString() const { return GetKind() == Kind::String; }
    bool IsArray() const { return GetKind() == Kind::Array; }
    bool IsObject() const { return GetKind() == Kind::Object; }
    /// A number written with no fraction or exponent.
    bool IsInteger() const { return std::holds_alternative<int64_t>(m_value); }

    /// A text as it is, a number or truth value as it is written, else the fallback.
    std::string AsString(std::string_view fallback = {}) const;
    /// A number cut toward zero, a text that holds a number, 1 or 0 for a truth value, else the fallback.
    int AsInt(int fallback = 0) const;
    int64_t AsLong(int64_t fallback = 0) const;
    float AsFloat(float fallback = 0) const;
    double AsDouble(double fallback = 0) const;
    /// A truth value, "true" or "false", whether a number differs from 0, else the fallback.
    bool AsBool(bool fallback = false) const;
    /// `AsString` of each item.
    std::vector<std::string> AsStrings() const;

    /// The items of an array or the members of an object; 0 for the rest.
    int Count() const;
    bool Has(std::string_view key) const;
    const Json& operator[](std::string_view key) const;
    /// An array's item, or the value of an object's nth member.
    const Json& operator[](int index) const;
    std::vector<std::string> Keys() const;
    /// Empty unless this is an array. Valid until the array changes.
    std::span<const Json> Items() const;
    /// Empty unless this is an object. Valid until the object changes.
    std::span<const Member> Members() const;

    /// Adds or replaces a member. Any other kind of value first becomes an empty object.
    Json& Set(std::string_view key, Json value);
    /// Replaces an item, or appends when the index is out of range.
    Json& Set(int index, Json value);
    /// Appends an item. Any other kind of value first becomes an empty array.
    Json& Add(Json value);
    bool Remove(std::string_view key);
    bool RemoveAt(int index);
    void Clear();

    Json Clone() const;
    /// The JSON text: compact, or over several lines when `indent` is above 0.
    std::string ToString(int indent = 0) const;
    /// Compares contents. The order of members does not count.
    bool operator==(const Json& other) const;

private:
    struct ObjectData;
    using ArrayPointer = std::shared_ptr<std::vector<Json>>;
    using ObjectPointer = std::shared_ptr<ObjectData>;

    void Write(std::string& out, int indent, int depth) const;

    std::variant<std::monostate, bool, int64_t, double, std::string, ArrayPointer, ObjectPointer> m_value;
};
