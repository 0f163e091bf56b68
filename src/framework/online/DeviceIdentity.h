#pragma once

#include <string>

/// How the device names itself to the servers.
namespace DeviceIdentity {

/// "A" Android, "O" Android from the second store, "I" iOS, "M" and "U" the macOS and Windows editors, else "X".
std::string PlatformLetter();
/// The system, the device and its screen size, escaped as a form value.
std::string UserAgent();
std::string AppVersion();
/// The device's own local date, "yyyy-MM-dd".
std::string Today();

}  // namespace DeviceIdentity
