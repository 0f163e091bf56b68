#pragma once

#include <string>

#include "framework/foundation/cells/nvEncrypt.h"
#include "game/shell/GamePopup.h"

class Label;
class Rig;

/// The popup "ManagerEmploy", which hires a floor's manager for diamonds. A manager who is free cannot be turned down.
class uiManagerEmploy : public GamePopup {
public:
    static void Describe(Schema<uiManagerEmploy>& schema);

    /// By name alone it offers the manager of the floor being decorated.
    void onOpen() override;
    void Open(const std::string& floor);
    void Close() override;
    void OnBackKeyClicked() override;

private:
    bool IsFree() const;
    void OnClickEmploy();

    Ref<Rig> ManagerRig;
    Ref<Label> TitleText, NameText, PriceText, BonusText;
    Ref<Node> PriceGroup, FreeLabel, CloseButton;

    std::string m_sFloor;
    nvEncrypt m_xPrice;
};
