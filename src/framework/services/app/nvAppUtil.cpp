#include "framework/services/app/nvAppUtil.h"

#include "platform/AppInstallation.h"
#include "platform/Device.h"
#include "platform/Platform.h"

void nvAppUtil::Restart(const std::function<void()>& exit) {
    Platform::Get<AppInstallation>().RelaunchAfterExit();
    if (exit) exit();
    // Not a request: whoever restarts has replaced the saved data, and nothing may keep the old run going.
    if (!Stage::Current().HasQuit()) Stage::Current().Quit();
}

int AndroidVersion::SDK_INT() {
    return Platform::Get<Device>().ApiLevel();
}
