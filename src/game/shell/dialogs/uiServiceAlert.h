#pragma once

#include "game/shell/GamePopup.h"

class Label;

enum class ServiceState { None, Update, ForceUpdate, Checking, ForceChecking, ReInstall };

/// The notice of an update, a maintenance or a needed reinstallation. In a forced state it cannot be dismissed.
class uiServiceAlert : public GamePopup {
public:
    static void Describe(Schema<uiServiceAlert>& schema);

    /// A maintenance counts `seconds` down, if there are any.
    void Open(ServiceState state, int64_t seconds = 0);
    void OnClose() override;

private:
    bool isForce() const;
    void OnClickOK();

    Ref<Node> CloseButton, Timer;
    Ref<Label> ContentText;
    ServiceState m_eState = ServiceState::None;
};
