#pragma once

#include "game/orders/popups/SpinPopup.h"

/// The capsule machine, "SupriseCapsuleM": one turn puts a capsule on every order.
class ui_SupriseCapsuleM : public SpinPopup {
public:
    static void Describe(Schema<ui_SupriseCapsuleM>& schema);

    void onOpen() override { Open(); }
    void Open();
    void OnClose() override;

private:
    Rig& Figure() const override;
    void OnSpinEvent(const std::string& name) override;

    Ref<Node> CapsulePosition;
    Ref<Rig> MachineRig;
};
