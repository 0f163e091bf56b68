#include "framework/services/app/nvAppAutoUpdate.h"

#include "framework/online/server/nvRivetMng.h"
#include "platform/AppInstallation.h"
#include "platform/Platform.h"

REGISTER_COMPONENT(nvAppAutoUpdate, Component);

void nvAppAutoUpdate::Awake() {
    if (inst) return GetNode()->Destroy();
    inst = this;
    GetNode()->MakePersistent();
}

void nvAppAutoUpdate::Start() {
    if (inst.Get() != this || !nvRivetMng::HasInstance()) return;
    nvRivetMng::inst()->CheckAppAutoUpdate(Owned(this, [this](int mode) { OnResultAppAutoUpdate(mode); }));
}

void nvAppAutoUpdate::OnResultAppAutoUpdate(int mode) {
    if (mode == 0) GetNode()->Destroy();
    if (mode != 1 && mode != 2) return;
    Platform::Get<AppInstallation>().RequestUpdateInfo(Owned(this, [this](const AppInstallation::UpdateInfo& info) {
        if (info.ok) {
            Log::Info("===>> [app update started] : {}", info.errorCode);
            Platform::Get<AppInstallation>().StartImmediateUpdate();
        } else {
            GetNode()->Destroy();
            Log::Warning("===>> [app update] : {}", info.errorCode);
        }
    }));
}
