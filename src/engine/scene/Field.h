#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"

/// What a field may ask while a screen file sets it. A value that makes no sense throws `std::invalid_argument`; the
/// loader adds the file and the line.
class FieldContext {
public:
    /// The component whose field is being set.
    virtual Component& Owner() const = 0;
    /// The nodes that "@id" names: at least one, several if the id was repeated.
    virtual std::vector<Node*> Resolve(std::string_view reference) const = 0;

protected:
    ~FieldContext() = default;
};

/// From the objects of a cloned subtree to their copies.
using CloneMap = std::unordered_map<const Object*, Object*>;

/// Makes a type usable as a field. A specialisation has
/// `static void Parse(T& value, std::string_view text, const FieldContext&)` and, if the type holds references,
/// `static void Remap(T& value, const CloneMap&)`.
template <class T>
struct FieldType;

[[noreturn]] void ThrowBadField(std::string_view text, std::string_view expected);
/// The trimmed items of a list, split at any of `separators`.
std::vector<std::string_view> SplitField(std::string_view text, std::string_view separators);

void ParseField(bool& value, std::string_view text);
void ParseField(int& value, std::string_view text);
void ParseField(int64_t& value, std::string_view text);
void ParseField(float& value, std::string_view text);
void ParseField(double& value, std::string_view text);
void ParseField(std::string& value, std::string_view text);
/// "x y", or one number for both.
void ParseField(Vec2& value, std::string_view text);
/// "x y width height".
void ParseField(Rect& value, std::string_view text);
/// "all", "horizontal vertical" or "left bottom right top".
void ParseField(Insets& value, std::string_view text);
/// What `Color::Parse` reads or a name from a <Palette>, with an optional alpha after it: "ink 0.5".
void ParseField(Color& value, std::string_view text);

template <class T>
concept PlainField = requires(T& value) { ParseField(value, std::string_view{}); };

template <PlainField T>
struct FieldType<T> {
    static void Parse(T& value, std::string_view text, const FieldContext&) { ParseField(value, text); }
};

template <class T>
void RemapField(T& value, const CloneMap& map) {
    if constexpr (requires { FieldType<T>::Remap(value, map); }) FieldType<T>::Remap(value, map);
}

/// "@id": that node, or its component of type `T`, or else the first one among its descendants.
template <class T>
struct FieldType<Ref<T>> {
    static Ref<T> From(Node* node) {
        if constexpr (std::is_same_v<T, Node>) {
            return node;
        } else {
            const Ref<T> found = node->GetComponentInChildren<T>(Inactive::Include);
            if (!found) ThrowBadField(node->Name(), "a node with a " + TypeName(typeid(T)));
            return found;
        }
    }
    static void Parse(Ref<T>& value, std::string_view text, const FieldContext& context) {
        const std::vector<Node*> nodes = context.Resolve(text);
        if (nodes.size() != 1) ThrowBadField(text, "an id that only one node has");
        value = From(nodes[0]);
    }
    static void Remap(Ref<T>& value, const CloneMap& map) {
        if (const auto copy = map.find(value.Get()); copy != map.end()) value = static_cast<T*>(copy->second);
    }
};

/// Items separated by commas.
template <class T>
struct FieldType<std::vector<T>> {
    static void Parse(std::vector<T>& values, std::string_view text, const FieldContext& context) {
        values.clear();
        for (const std::string_view item : SplitField(text, ",")) {
            T value{};
            FieldType<T>::Parse(value, item, context);
            values.push_back(std::move(value));
        }
    }
    static void Remap(std::vector<T>& values, const CloneMap& map) {
        if constexpr (!PlainField<T>) {
            for (T& value : values) RemapField(value, map);
        }
    }
};

/// References separated by commas or spaces; a repeated id gives all its nodes.
template <class T>
struct FieldType<std::vector<Ref<T>>> {
    static void Parse(std::vector<Ref<T>>& values, std::string_view text, const FieldContext& context) {
        values.clear();
        for (const std::string_view item : SplitField(text, ", ")) {
            for (Node* node : context.Resolve(item)) values.push_back(FieldType<Ref<T>>::From(node));
        }
    }
    static void Remap(std::vector<Ref<T>>& values, const CloneMap& map) {
        for (Ref<T>& value : values) RemapField(value, map);
    }
};

/// A call to a handler that a screen file names: "OnClickBuy", "OnClickTab(2)" or "@id.Show". Without an id it goes
/// to the nearest component, on this node or above it, that has such a handler.
struct Binding {
    /// `value` reaches the handler unless the file gave an argument. Does nothing if unbound or the target is gone.
    void Invoke(const std::any& value = {}) const;
    explicit operator bool() const { return target.Get() != nullptr; }

    Ref<Component> target;
    std::string handler;
    std::any argument;
};

template <>
struct FieldType<Binding> {
    static void Parse(Binding& value, std::string_view text, const FieldContext& context);
    static void Remap(Binding& value, const CloneMap& map);
};

/// The name of a screen file that a component makes copies of.
struct Prefab {
    Ref<Node> Instantiate(Node* parent) const;
    explicit operator bool() const { return !name.empty(); }

    std::string name;
};

template <>
struct FieldType<Prefab> {
    static void Parse(Prefab& value, std::string_view text, const FieldContext& context);
};
