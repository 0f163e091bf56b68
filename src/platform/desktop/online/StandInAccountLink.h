#pragma once

#include "platform/AccountLink.h"
#include "platform/desktop/online/StandIn.h"

/// An account-link SDK that links at once when told to. Once started it reports the status of the setting
/// "standins.accountLink.status" (eligible when unset), or linked for an account that it has linked before: its links
/// are kept in the stand-in's state file, by account id. With the setting "standins.accountLink.popup" it opens its
/// popup once it has started and the player may link.
class StandInAccountLink final : public AccountLink, public StandIn {
public:
    StandInAccountLink() : StandIn("accountLink") {}

    void Initialise(const Config& config) override;
    Status CurrentStatus() const override { return m_status; }

    /// The player finished linking in the SDK's own screens, or the SDK reports the link again. False while the SDK is
    /// not started or the player may not link.
    bool CompleteLink();
    /// The SDK's own popup, which offers the link: its button links, and its close button closes it. False, with no
    /// popup, while the SDK is not started or the player may not link.
    bool OpenPopup();
    bool IsPopupOpen() const { return m_popupOpen; }

private:
    void SetStatus(Status status);

    Config m_config;
    bool m_initialised = false;
    Status m_status = Status::NotInitialised;
    bool m_popupOpen = false;
};
