#include "game/events/common/nvUIEventRegister.h"

#include <algorithm>

namespace {

std::vector<nvUIEventRegister>& Entries() {
    static std::vector<nvUIEventRegister> entries;
    return entries;
}

}  // namespace

bool nvUIEventRegister::Add(nvUIEventRegister entry) {
    Entries().push_back(std::move(entry));
    return true;
}

void nvUIEventRegister::Remove(const std::string& eventName) {
    std::erase_if(Entries(), [&](const nvUIEventRegister& entry) { return entry.EventName == eventName; });
}

const std::vector<nvUIEventRegister>& nvUIEventRegister::All() {
    return Entries();
}
