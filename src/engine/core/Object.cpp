#include "engine/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"

namespace {

struct Slots {
    std::vector<uint32_t> generations;
    std::vector<uint32_t> free;
};

// Never destroyed: static objects retire after it would be.
Slots& TheSlots() {
    static Slots& slots = *new Slots;
    return slots;
}

}  // namespace

Object::Object() {
    Slots& slots = TheSlots();
    if (slots.free.empty()) {
        slots.free.push_back(static_cast<uint32_t>(slots.generations.size()));
        slots.generations.push_back(1);
        ObjectId::s_generations = slots.generations.data();
    }
    m_id = {slots.free.back(), slots.generations[slots.free.back()]};
    slots.free.pop_back();
}

Object::~Object() {
    Retire();
}

void Object::Retire() {
    if (!IsAlive()) return;
    // A slot whose generations have run out is never used again.
    if (++ObjectId::s_generations[m_id.slot] != 0) TheSlots().free.push_back(m_id.slot);
}

std::string Object::DebugName() const {
    return TypeName(typeid(*this));
}

std::string TypeName(const std::type_info& type) {
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr);
    std::string name = readable ? readable : type.name();
    std::free(readable);
    return name;
}

void ThrowNullRef(const char* where) {
    const std::string_view signature = where;
    const size_t start = signature.rfind("= ");
    const auto type = start == signature.npos ? "object" : signature.substr(start + 2, signature.size() - start - 3);
    throw std::logic_error(fmt::format("followed a null reference to a {}", type));
}

void LogFault(const Object* owner, const std::exception& fault) {
    Log::Error("{}: {}", owner ? owner->DebugName() : "A callback", fault.what());
}
