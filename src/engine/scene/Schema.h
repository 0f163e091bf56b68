#pragma once

#include <any>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/scene/Field.h"
#include "engine/scene/Routine.h"

template <class T>
class Schema;
struct TypeDescription;

/// How the engine reaches a value of one field type without knowing the type.
struct FieldAccess {
    void (*parse)(void* value, std::string_view text, const FieldContext& context) = nullptr;
    void (*copy)(void* to, const void* from, const CloneMap& map) = nullptr;
    /// Records only: gives the record that the next child element fills, and its description.
    void* (*addRecord)(void* value) = nullptr;
    const TypeDescription& (*record)() = nullptr;
};

struct FieldDescription {
    std::string_view name;
    std::ptrdiff_t offset = 0;
    const FieldAccess* access = nullptr;
    bool required = false;
    /// Enumerations only: the names of the values from 0 up.
    std::vector<std::string_view> names;
};

struct HandlerDescription {
    /// Any pointer to a member function, kept as bytes so that handlers of one shape share their code.
    using Method = void (TypeDescription::*)();

    std::string_view name;
    Method method = nullptr;
    void (*call)(void* self, Method method, const std::any& argument) = nullptr;
    /// Reads an argument written in a screen file. Null for a handler that takes none.
    std::any (*parse)(std::string_view text, const FieldContext& context) = nullptr;
};

/// The fields and handlers that one class or record adds to its base.
struct TypeDescription {
    void AddField(std::string_view name, std::ptrdiff_t offset, const FieldAccess* access, bool required,
                  std::initializer_list<std::string_view> names = {});
    void AddHandler(const HandlerDescription& handler);
    const FieldDescription* FindField(std::string_view name) const;
    void Copy(void* to, const void* from, const CloneMap& map) const;

    std::vector<FieldDescription> fields;
    std::vector<HandlerDescription> handlers;
    bool makesNode = false;
};

/// A registered component class.
struct ComponentType {
    struct Registration {
        std::string_view name;
        const std::type_info& type;
        const std::type_info& base;
        Component* (*create)();
        void* (*self)(Component*);
        void (*describe)(TypeDescription&);
    };

    static bool Register(const Registration& registration);
    /// Null if there is none.
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(const std::type_info& type);

    const ComponentType* Base() const { return Find(registration.base); }
    const TypeDescription& Own() const;
    bool MakesNode() const;
    const HandlerDescription* FindHandler(std::string_view name) const;
    /// False if the class has no such handler.
    bool Call(Component& component, std::string_view handler, const std::any& argument) const;

    Registration registration;
    mutable std::unique_ptr<TypeDescription> description;
};

namespace schema_detail {

template <class T>
concept Record = requires(Schema<T>& schema) { T::Describe(schema); };

template <class T>
void DescribeInto(TypeDescription& description) {
    if constexpr (Record<T>) {
        Schema<T> schema(description);
        T::Describe(schema);
    }
}

template <class T>
const TypeDescription& DescriptionOf() {
    static const TypeDescription description = [] {
        TypeDescription made;
        DescribeInto<T>(made);
        return made;
    }();
    return description;
}

template <class T>
inline constexpr FieldAccess kAccess{
    .parse = [](void* value, std::string_view text,
                const FieldContext& context) { FieldType<T>::Parse(*static_cast<T*>(value), text, context); },
    .copy = [](void* to, const void* from,
               const CloneMap& map) { RemapField(*static_cast<T*>(to) = *static_cast<const T*>(from), map); }};

template <Record T>
inline constexpr FieldAccess kAccess<T>{
    .copy = [](void* to, const void* from, const CloneMap& map) { DescriptionOf<T>().Copy(to, from, map); },
    .addRecord = [](void* value) { return value; },
    .record = &DescriptionOf<T>};

template <Record T>
inline constexpr FieldAccess kAccess<std::vector<T>>{
    .copy =
        [](void* to, const void* from, const CloneMap& map) {
            auto& copies = *static_cast<std::vector<T>*>(to);
            copies.clear();
            for (const T& record : *static_cast<const std::vector<T>*>(from)) {
                DescriptionOf<T>().Copy(&copies.emplace_back(), &record, map);
            }
        },
    .addRecord = [](void* value) -> void* { return &static_cast<std::vector<T>*>(value)->emplace_back(); },
    .record = &DescriptionOf<T>};

template <class T>
inline constexpr bool kIsRef = false;
template <class T>
inline constexpr bool kIsRef<Ref<T>> = true;

[[noreturn]] void ThrowBadArgument(const std::any& argument, const std::type_info& wanted);
void StartOn(Component* owner, Routine routine);

template <class A>
A ArgumentAs(const std::any& argument) {
    if constexpr (std::is_same_v<A, std::any>) {
        return argument;
    } else {
        if (const A* value = std::any_cast<A>(&argument)) return *value;
        if constexpr (std::is_same_v<A, std::string>) {
            if (const auto* text = std::any_cast<const char*>(&argument)) return *text;
        } else if constexpr (std::is_arithmetic_v<A>) {
            if (const int* number = std::any_cast<int>(&argument)) return static_cast<A>(*number);
        }
        if (argument.has_value()) ThrowBadArgument(argument, typeid(A));
        return A{};
    }
}

template <class A>
std::any ParseArgument(std::string_view text, const FieldContext& context) {
    if constexpr (PlainField<A>) {
        A value{};
        ParseField(value, text);
        return value;
    } else {
        ThrowBadField(text, "a handler that takes a number or a text");
    }
}

}  // namespace schema_detail

/// The one list of a class's fields and handlers. It serves screen files, cloning and messages by name. Names must be
/// literals.
///
/// A field is anything with a `FieldType`, or a record (a struct with its own `Describe`), or a vector of either.
/// Records are written as child elements named after the field.
template <class T>
class Schema {
public:
    explicit Schema(TypeDescription& description) : m_description(description) {}

    /// A `Ref` field must be bound in the screen file; every other kind may be left at its default.
    template <class F, class C>
    Schema& Field(std::string_view name, F C::* member) {
        m_description.AddField(name, OffsetOf<F>(member), &schema_detail::kAccess<F>, schema_detail::kIsRef<F>);
        return *this;
    }
    /// A `Ref` that may stay null.
    template <class F, class C>
    Schema& Optional(std::string_view name, F C::* member) {
        m_description.AddField(name, OffsetOf<F>(member), &schema_detail::kAccess<F>, false);
        return *this;
    }
    /// An enumeration, with the names of its values from 0 up.
    template <class F, class C>
        requires(std::is_enum_v<F> && sizeof(F) == sizeof(int))
    Schema& Field(std::string_view name, F C::* member, std::initializer_list<std::string_view> names) {
        m_description.AddField(name, OffsetOf<F>(member), &schema_detail::kAccess<int>, false, names);
        return *this;
    }

    /// The fields of a member record, as if they were the class's own.
    template <schema_detail::Record F, class C>
    Schema& Inline(F C::* member) {
        for (FieldDescription field : schema_detail::DescriptionOf<F>().fields) {
            field.offset += OffsetOf<F>(member);
            m_description.fields.push_back(std::move(field));
        }
        return *this;
    }

    /// A method with at most one parameter. One that returns a `Routine` is started.
    template <class R, class C, class... A>
        requires(sizeof...(A) <= 1)
    Schema& Handler(std::string_view name, R (C::*method)(A...)) {
        using Exact = R (T::*)(A...);
        HandlerDescription handler{name, std::bit_cast<HandlerDescription::Method>(static_cast<Exact>(method))};
        handler.call = [](void* object, HandlerDescription::Method erased, [[maybe_unused]] const std::any& argument) {
            T* self = static_cast<T*>(object);
            const auto exact = std::bit_cast<Exact>(erased);
            if constexpr (std::is_same_v<R, Routine>) {
                schema_detail::StartOn(self, (self->*exact)(schema_detail::ArgumentAs<std::decay_t<A>>(argument)...));
            } else {
                (self->*exact)(schema_detail::ArgumentAs<std::decay_t<A>>(argument)...);
            }
        };
        ((handler.parse = &schema_detail::ParseArgument<std::decay_t<A>>), ...);
        m_description.AddHandler(handler);
        return *this;
    }

    /// In a screen file, an element of this class or a subclass is a new node. Others join the node around them.
    Schema& MakesNode() {
        m_description.makesNode = true;
        return *this;
    }

private:
    // A pointer to a data member is its offset in the Itanium ABI, which every platform that we build for uses.
    template <class F>
    static std::ptrdiff_t OffsetOf(F T::* member) {
        return std::bit_cast<std::ptrdiff_t>(member);
    }

    TypeDescription& m_description;
};

namespace schema_detail {

template <class T, class Base>
bool Register(std::string_view name) {
    static_assert(std::is_base_of_v<Base, T>);
    Component* (*create)() = nullptr;
    if constexpr (std::is_default_constructible_v<T>) create = []() -> Component* { return new T; };
    return ComponentType::Register({name, typeid(T), typeid(Base), create,
                                    [](Component* component) -> void* { return static_cast<T*>(component); },
                                    &DescribeInto<T>});
}

}  // namespace schema_detail

/// Makes a component class known by its name. `Base` is the nearest registered base class, or `Component`; its fields
/// and handlers are inherited. `Describe` is optional, and abstract classes register too.
#define REGISTER_COMPONENT(Class, ...) \
    [[maybe_unused]] static const bool kRegistered##Class = schema_detail::Register<Class, __VA_ARGS__>(#Class)
