#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"

/// Opens the web address that is tapped in the label on its node.
class TextClickController : public Component, public PointerHandler {
public:
    void OnPointerClick(const PointerEvent& event) override;

protected:
    void Start() override;
};
