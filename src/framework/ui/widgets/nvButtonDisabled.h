#pragma once

#include <vector>

#include "engine/scene/Component.h"

class Button;
class Graphic;

/// One node that changes with a button's look.
struct DisabledObject {
    static void Describe(Schema<DisabledObject>& schema);

    bool IsOn = true;
    Ref<Node> Object;
    /// Shown only in the disabled look, instead of being recoloured.
    bool IsOnOff = false;
    ::Color Color{0.5f, 0.5f, 0.5f, 1};

    Ref<Graphic> ObjectGraphic;
    ::Color ObjectColor;
};

/// Gives the button on its node a disabled look and takes it away. Whether the button answers is the caller's to set.
class nvButtonDisabled : public Component {
public:
    static void Describe(Schema<nvButtonDisabled>& schema);

    /// Does nothing if that look was the last one set this way.
    void SetEnable(bool bEnable);
    /// Applies the look whatever was set before, and does not remember it.
    void SetEnable_(bool bEnable);

    /// Whether the look is brought in line with the button on being enabled, and after how many real seconds.
    bool IsOnEnableCheck = true;
    float CheckDelayTime = 0;
    std::vector<DisabledObject> DisabledObjects;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Routine FollowButton();

    Ref<Button> m_button;
    int m_interactable = -1;
};
