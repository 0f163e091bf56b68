#include "framework/ui/zViewBehaviour.h"

#include "engine/core/Log.h"
#include "engine/scene/Schema.h"
#include "framework/services/screen/nvBackKey.h"
#include "framework/ui/nvUIPopupMng.h"

REGISTER_COMPONENT(zViewBehaviour, Component);

void zViewBehaviour::Describe(Schema<zViewBehaviour>& schema) {
    schema.Handler("onOpen", &zViewBehaviour::onOpen)
        .Handler("show", &zViewBehaviour::show)
        .Handler("hide", &zViewBehaviour::hide);
}

// Many screens have nothing to set up, so this is only a trace.
void zViewBehaviour::onCreate() {
    Log::Debug("Error public override void onCreate()");
}

void zViewBehaviour::onOpen() {
    Log::Error("Error public override void onOpen() in {}", DebugName());
}

void zViewBehaviour::show() {
    if (isVisible()) return;
    SetActive(true);
    // A screen may close itself while it is being enabled.
    if (isVisible()) startBackKey();
    if (!std::exchange(_bCreate, true)) onCreate();
}

void zViewBehaviour::hide() {
    if (!isVisible()) return;
    endBackKey();
    SetActive(false);
    const std::string id = std::exchange(m_sPopupId, {});
    if (!id.empty() && nvUIPopupMng::HasInstance()) nvUIPopupMng::inst()->ClosePopup(id);
}

void zViewBehaviour::startBackKey() {
    nvBackKey::Push(GetNode());
}

void zViewBehaviour::endBackKey() {
    nvBackKey::Pop(GetNode());
}
