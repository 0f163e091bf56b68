#include "game/events/common/nvUIEventTypes.h"

std::string NameOf(nvUIEventState state) {
    static constexpr const char* kNames[] = {"None", "Prepare", "Ready", "StartPopup", "Start",
                                             "Play", "Finish",  "End",   "Wait"};
    const auto index = static_cast<size_t>(state);
    return index < std::size(kNames) ? kNames[index] : std::to_string(index);
}
