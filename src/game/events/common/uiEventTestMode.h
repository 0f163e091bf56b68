#pragma once

#include "engine/scene/Component.h"

/// Shows its parent, or the button that it is in, only while the events run in device test mode, or with `IsInverse`
/// only outside it. The decision is made each time the component is enabled.
class uiEventTestMode : public Component {
public:
    static void Describe(Schema<uiEventTestMode>& schema);

protected:
    void OnEnable() override;

private:
    Routine Decide();

    bool IsInverse = false;
};
