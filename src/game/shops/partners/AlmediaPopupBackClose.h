#pragma once

#include "engine/scene/Component.h"

class Button;

/// Lets the back key and a tap beside the account-link SDK's popup close it, as its own close button does. It sits on
/// the popup and takes its place on the back-key stack while the popup shows.
class AlmediaPopupBackClose : public Component {
public:
    static void Describe(Schema<AlmediaPopupBackClose>& schema);

    /// Runs the close button's handlers, when there is a close button.
    void CloseNow();
    void OnBackKeyClicked() { CloseNow(); }

    Ref<Button> closeButton;
    Ref<Button> backgroundButton;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
