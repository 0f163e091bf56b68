#pragma once

#include "framework/ui/jelly/nvScaleJelly.h"

/// The base of the components that decide when a jelly acts.
class JellyTrigger : public Component {
public:
    static void Describe(Schema<JellyTrigger>& schema);

    Ref<nvScaleJelly> _jelly;  ///< The one on its own node if null.

protected:
    void Awake() override;
};
