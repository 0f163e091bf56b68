#include "framework/services/widgets/SmallWidgets.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SortingOverride.h"
#include "engine/ui/Toggle.h"
#include "framework/services/tools/Common.h"

REGISTER_COMPONENT(OutlineGlyph, Component);
REGISTER_COMPONENT(SliderSnap, Component);
REGISTER_COMPONENT(Sprite_LayerOrderByBottomPos, Component);
REGISTER_COMPONENT(UI_CloseByClick, Component);
REGISTER_COMPONENT(DropdownOptionFix, Component);

void OutlineGlyph::Describe(Schema<OutlineGlyph>& schema) {
    schema.Field("outlineColor", &OutlineGlyph::outlineColor).Field("outlineWidth", &OutlineGlyph::outlineWidth);
}

void OutlineGlyph::Start() {
    Label& label = *GetComponent<Label>();
    label.SetOutline(outlineColor, outlineWidth * label.FontSize() / 2);
}

void SliderSnap::Describe(Schema<SliderSnap>& schema) {
    schema.Field("slider", &SliderSnap::slider).Field("snappedValues", &SliderSnap::snappedValues);
}

void SliderSnap::Start() {
    slider->SetWholeNumbers(false);
    slider->SetRange(0, 1);
    slider->OnValueChanged.Subscribe(this, &SliderSnap::Snap);
}

void SliderSnap::Snap(float value) {
    constexpr float kSteps[] = {0, 0.2f, 0.4f, 0.6f, 0.8f, 1};
    const float* step = std::ranges::min_element(kSteps, {}, [&](float each) { return std::abs(each - value); });
    slider->SetValueWithoutNotify(*step);
    Log::Info("Slider snapped to {0}, real value: {1}", *step, snappedValues.at(step - kSteps));
}

void Sprite_LayerOrderByBottomPos::Describe(Schema<Sprite_LayerOrderByBottomPos>& schema) {
    schema.Field("customPosY", &Sprite_LayerOrderByBottomPos::customPosY)
        .Field("useCustomPosY", &Sprite_LayerOrderByBottomPos::useCustomPosY);
}

void Sprite_LayerOrderByBottomPos::Start() {
    if (!GetComponent<Image>()) return;
    const float foot = Position().y - GetNode()->CanvasBounds().height / kUnitsPerWorldUnit / 2;
    GetNode()->GetOrAddComponent<SortingOverride>()->SetOrder(
        Common::GetSortOrderByPosY(useCustomPosY ? customPosY : foot));
}

void UI_CloseByClick::Describe(Schema<UI_CloseByClick>& schema) {
    schema.Field("onClick", &UI_CloseByClick::onClick);
}

void DropdownOptionFix::OnPointerDown(const PointerEvent&) {
    GetComponent<Toggle>()->SetOn(true);
}
