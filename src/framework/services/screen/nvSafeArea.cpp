#include "framework/services/screen/nvSafeArea.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Schema.h"
#include "platform/Platform.h"

REGISTER_COMPONENT(nvSafeAreaMng, Component);
REGISTER_COMPONENT(nvSafeArea, Component);

void nvSafeAreaMng::Describe(Schema<nvSafeAreaMng>& schema) {
    schema.Field("FrameCheck", &nvSafeAreaMng::FrameCheck);
}

Rect nvSafeAreaMng::GetSafeArea() const {
    return Platform::Get<Display>().SafeArea();
}

void nvSafeAreaMng::OnEnable() {
    m_check = StartRoutine(Watch());
}

Routine nvSafeAreaMng::Watch() {
    for (;;) {
        const Rect area = GetSafeArea();
        const Vec2 size = Stage::Current().ScreenSize();
        const ScreenOrientation orientation = Platform::Get<Display>().Orientation();
        if (area != m_lastSafeArea || size != m_lastScreenSize || orientation != m_lastOrientation) {
            m_lastSafeArea = area;
            m_lastScreenSize = size;
            m_lastOrientation = orientation;
            OnChangeSafeArea.Raise(area);
        }
        co_await Seconds(1.f / static_cast<float>(std::max(FrameCheck, 1)));
    }
}

void nvSafeArea::Describe(Schema<nvSafeArea>& schema) {
    schema.Field("ConformX", &nvSafeArea::ConformX)
        .Field("ConformY", &nvSafeArea::ConformY)
        .Field("Logging", &nvSafeArea::Logging);
}

void nvSafeArea::OnEnable() {
    if (!nvSafeAreaMng::HasInstance()) return;
    OnApplySafeArea();
    nvSafeAreaMng::inst()->OnChangeSafeArea.Subscribe(this, &nvSafeArea::ApplySafeArea);
}

void nvSafeArea::OnDisable() {
    if (nvSafeAreaMng::HasInstance()) nvSafeAreaMng::inst()->OnChangeSafeArea.Unsubscribe(this);
    m_isApplied = false;
}

void nvSafeArea::OnApplySafeArea() {
    if (!std::exchange(m_isApplied, true)) ApplySafeArea(Platform::Get<Display>().SafeArea());
}

void nvSafeArea::ApplySafeArea(Rect rect) {
    const Vec2 screen = Stage::Current().ScreenSize();
    if (screen.x < 1 || screen.y < 1) return;
    if (!ConformX) rect = {0, rect.y, screen.x, rect.height};
    if (!ConformY) rect = {rect.x, 0, rect.width, screen.y};

    const Vec2 min{rect.x / screen.x, rect.y / screen.y}, max{rect.Max().x / screen.x, rect.Max().y / screen.y};
    if (std::min({min.x, min.y, max.x, max.y}) >= 0) GetNode()->SetAnchors(min, max);
    if (Logging) {
        Log::Info("[nvSafeArea] {0}: x={1}, y={2}, w={3}, h={4} (Screen: {5}x{6})", GetNode()->Name(), rect.x, rect.y,
                  rect.width, rect.height, screen.x, screen.y);
    }
}
