#pragma once

#include <string>

#include "platform/Device.h"
#include "platform/Platform.h"

/// The word by which the remote settings that differ by platform are told apart.
inline std::string PlatformWord() {
    return Platform::Get<Device>().IsIPhone() ? "Ios" : "Android";
}
