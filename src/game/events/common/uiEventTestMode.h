#pragma once

#include "engine/scene/Component.h"

/// Shows its parent, or the button that it is in, only while the events run in device test mode, or with `IsInverse`
/// only outside it. The decision is made each time the component is enabled.
class uiEventTestMode : public Component {
public:
    static void Describe(Schema<uiEventTestMode>& schema);
    /// Lets every switch under the node decide again, for a screen that is made once and then only shown and hidden:
    /// a control hidden before test mode was turned on took its switch with it, and would stay hidden for good.
    static void DecideAgain(Node& root);

protected:
    void OnEnable() override;

private:
    Routine Decide();
    /// The node that the switch shows and hides: its parent, or the button that it is in.
    Node* Controlled() const;

    bool IsInverse = false;
};
