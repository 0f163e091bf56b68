#include "platform/desktop/online/StandInApps.h"

#include "platform/Platform.h"

namespace {

bool Lists(const Json& packages, const std::string& package) {
    for (const std::string& listed : packages.AsStrings())
        if (listed == package) return true;
    return false;
}

}  // namespace

bool StandInApps::IsInstalled(const std::string& package) const {
    if (package.empty()) return false;
    return Lists(Setting("installed"), package) || Lists(LoadState()["installed"], package);
}

void StandInApps::Install(const std::string& package) {
    if (package.empty() || IsInstalled(package)) return;
    Json state = LoadState();
    if (!state.IsObject()) state = Json::Object();
    Json installed = state["installed"].IsArray() ? state["installed"] : Json::Array();
    installed.Add(package);
    state.Set("installed", installed);
    SaveState(state);
    Record("install " + package);
}

PLATFORM_SERVICE(InstalledApps, StandInApps);
