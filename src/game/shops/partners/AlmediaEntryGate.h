#pragma once

#include <string>

#include "engine/scene/Component.h"

class Button;

/// An entry to the account-link offer, such as a banner or a button: shown by the remote switch and the player's
/// level, and (with `requireEligible`) only while the SDK lets the player link. A tap on it records where the player
/// came from.
class AlmediaEntryGate : public Component {
public:
    static void Describe(Schema<AlmediaEntryGate>& schema);

    void Refresh();
    void HookClickLog();
    void OnEntryClick();

    /// Its own node when unset.
    Ref<Node> content;
    std::string placement = "lobby";
    bool gateVisibility = true;
    bool requireEligible = true;
    /// When unset, the first button under the content, hidden ones included.
    Ref<Button> linkButton;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Unsubscribe();

    bool m_hooked = false;
};
