#include "engine/scene/Schema.h"

#include <typeindex>
#include <unordered_map>

#include "engine/scene/Component.h"

namespace {

struct Registry {
    std::unordered_map<std::type_index, ComponentType> byType;
    std::unordered_map<std::string_view, const ComponentType*> byName;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void TypeDescription::AddField(std::string_view name, std::ptrdiff_t offset, const FieldAccess* access, bool required,
                               std::initializer_list<std::string_view> names) {
    fields.push_back({name, offset, access, required, names});
}

void TypeDescription::AddHandler(const HandlerDescription& handler) {
    handlers.push_back(handler);
}

const FieldDescription* TypeDescription::FindField(std::string_view name) const {
    const auto field = std::ranges::find(fields, name, &FieldDescription::name);
    return field == fields.end() ? nullptr : &*field;
}

void TypeDescription::Copy(void* to, const void* from, const CloneMap& map) const {
    for (const FieldDescription& field : fields) {
        field.access->copy(static_cast<char*>(to) + field.offset, static_cast<const char*>(from) + field.offset, map);
    }
}

bool ComponentType::Register(const Registration& registration) {
    Registry& registry = TheRegistry();
    const ComponentType* type = &registry.byType.try_emplace(registration.type, registration).first->second;
    if (registry.byName.try_emplace(registration.name, type).second) return true;
    Log::Error("Two components are registered as {}", registration.name);
    return false;
}

const ComponentType* ComponentType::Find(std::string_view name) {
    const auto found = TheRegistry().byName.find(name);
    return found == TheRegistry().byName.end() ? nullptr : found->second;
}

const ComponentType* ComponentType::Find(const std::type_info& type) {
    const auto found = TheRegistry().byType.find(type);
    return found == TheRegistry().byType.end() ? nullptr : &found->second;
}

const TypeDescription& ComponentType::Own() const {
    if (!description) {
        description = std::make_unique<TypeDescription>();
        registration.describe(*description);
    }
    return *description;
}

bool ComponentType::MakesNode() const {
    return Own().makesNode || (Base() && Base()->MakesNode());
}

const HandlerDescription* ComponentType::FindHandler(std::string_view name) const {
    const auto handler = std::ranges::find(Own().handlers, name, &HandlerDescription::name);
    if (handler != Own().handlers.end()) return &*handler;
    return Base() ? Base()->FindHandler(name) : nullptr;
}

bool ComponentType::Call(Component& component, std::string_view name, const std::any& argument) const {
    const auto handler = std::ranges::find(Own().handlers, name, &HandlerDescription::name);
    if (handler == Own().handlers.end()) return Base() && Base()->Call(component, name, argument);
    Guarded(&component, [&] { handler->call(registration.self(&component), handler->method, argument); });
    return true;
}

void schema_detail::ThrowBadArgument(const std::any& argument, const std::type_info& wanted) {
    throw std::invalid_argument(
        fmt::format("a handler of {} was sent {}", TypeName(wanted), TypeName(argument.type())));
}

void schema_detail::StartOn(Component* owner, Routine routine) {
    owner->StartRoutine(std::move(routine));
}
