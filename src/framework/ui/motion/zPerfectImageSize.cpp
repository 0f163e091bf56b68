#include "framework/ui/motion/zPerfectImageSize.h"

#include "engine/scene/Stage.h"

REGISTER_COMPONENT(zPerfectImageSize, Component);

namespace {

/// A little extra, against seams.
constexpr float kOverlap = 1.01f;

}  // namespace

void zPerfectImageSize::Describe(Schema<zPerfectImageSize>& schema) {
    schema.Field("ImageAlign", &zPerfectImageSize::ImageAlign, {"Top", "Middle", "Bottom", "None"});
}

void zPerfectImageSize::Update() {
    const Vec2 screen = Stage::Current().ScreenSize();
    if (std::exchange(m_screenSize, screen) == screen) return;

    constexpr Vec2 design = Stage::kDesignSize;
    const float tallness = screen.y / screen.x / (design.y / design.x);
    const bool wide = tallness <= 1;
    const float scale = (wide ? 1 / tallness : tallness) * kOverlap;
    GetNode()->SetScale(scale);

    if (ImageAlign == zPerfectImageAlign::None) return;
    if (!wide) return GetNode()->SetLocalPosition({0, scale * m_fOrgY});
    const float overhang = design.y * (scale - 1) / 2;
    const float shift = ImageAlign == zPerfectImageAlign::Top      ? -overhang
                        : ImageAlign == zPerfectImageAlign::Bottom ? overhang
                                                                   : 0;
    GetNode()->SetLocalPosition({GetNode()->LocalPosition().x, m_fOrgY + shift});
}
