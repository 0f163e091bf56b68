#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"

class Slider;

/// Outlines the label on its node.
class OutlineGlyph : public Component {
public:
    static void Describe(Schema<OutlineGlyph>& schema);

protected:
    void Start() override;

private:
    Color outlineColor = Color::Black();
    /// 1 is half the font size.
    float outlineWidth = 0.2f;
};

/// Makes a slider rest only on six even steps, each of which stands for a value.
class SliderSnap : public Component {
public:
    static void Describe(Schema<SliderSnap>& schema);

protected:
    void Start() override;

private:
    void Snap(float value);

    Ref<Slider> slider;
    std::vector<float> snappedValues{0.1f, 0.25f, 0.5f, 1, 10, 100};
};

/// Draws its node in front of those whose feet stand higher.
class Sprite_LayerOrderByBottomPos : public Component {
public:
    static void Describe(Schema<Sprite_LayerOrderByBottomPos>& schema);

protected:
    void Start() override;

private:
    float customPosY = 0;
    bool useCustomPosY = false;
};

/// Calls a handler with its node as soon as it is pressed: a backdrop that closes a panel.
class UI_CloseByClick : public Component, public PointerHandler {
public:
    static void Describe(Schema<UI_CloseByClick>& schema);

    void OnPointerDown(const PointerEvent&) override { onClick.Invoke(Ref(GetNode())); }

private:
    Binding onClick;
};

/// Switches on the toggle of a drop-down's option when it is pressed, so that the chosen option can be chosen again.
class DropdownOptionFix : public Component, public PointerHandler {
public:
    void OnPointerDown(const PointerEvent&) override;
};
