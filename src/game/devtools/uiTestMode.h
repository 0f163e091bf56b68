#pragma once

#include "game/shell/GamePopup.h"

/// The older developer menu, beside the panel of the test mode: wiping the saved data, the likes, the opening scene.
/// Each change leaves a line in the server's log under the test category.
class uiTestMode : public GamePopup {
public:
    static void Describe(Schema<uiTestMode>& schema);

    void OnClickDataInit();
    void OnClickLikeInit();
    void OnClickFreeRefill();
    void OnClickMoneyRefill();
    void OnClickTestModeOff();
    void OnClick();

    /// Shown only inside the engine's editor.
    Ref<Node> mDevelGroup;

private:
    void Start() override;
};
