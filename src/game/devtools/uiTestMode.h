#pragma once

#include "game/shell/GamePopup.h"

class Dropdown;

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
    /// Asks whether to take the server's settings as the defaults; the answer changes nothing yet.
    void OnClickRivetkit();
    void OnClickCharacterAllOpen();
    /// Fetches the list of stages into "Stages/stage_list.json"; a failed request writes nothing.
    void OnClickStageList();
    void OnStageRecv(const std::string& reply);
    void OnSelectPlace(int index);

    /// The text that the stage list's reply carries before its body, which the saved file leaves out.
    static std::string StageListBody(std::string reply);

    /// Shown only inside the engine's editor.
    Ref<Node> mDevelGroup;
    Ref<Dropdown> PlaceSelectBox;

private:
    void Start() override;
};
