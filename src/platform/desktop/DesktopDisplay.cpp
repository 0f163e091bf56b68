#include "engine/io/Settings.h"
#include "platform/Display.h"
#include "platform/Platform.h"

namespace {

/// A window has no cut-outs, but the settings can give it a phone's, in design units.
class DesktopDisplay : public Display {
public:
    Rect SafeArea() const override {
        const Stage& stage = Stage::Current();
        const float scale = stage.PixelsPerUnit();
        return Rect::FromCorners({0, m_bottom * scale}, stage.ScreenSize() - Vec2{0, m_top * scale});
    }

    ScreenOrientation Orientation() const override {
        const Vec2 size = Stage::Current().ScreenSize();
        return size.x > size.y ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
    }

    float Dpi() const override { return 96; }

private:
    const float m_top = static_cast<float>(Settings::GetInt("display.unsafeTop", 0));
    const float m_bottom = static_cast<float>(Settings::GetInt("display.unsafeBottom", 0));
};

}  // namespace

PLATFORM_SERVICE(Display, DesktopDisplay);
