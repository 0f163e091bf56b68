#pragma once

#include <string>

#include "engine/scene/Component.h"

/// The base of every screen and popup. A screen is made once, hidden, and from then on only shown and hidden. While it
/// shows it is on the back-key stack; to answer the key, list a handler named "OnBackKeyClicked" in its schema.
class zViewBehaviour : public Component {
public:
    static void Describe(Schema<zViewBehaviour>& schema);

    /// One-time set-up, inside the first `show`, when the screen is already active.
    virtual void onCreate();
    /// Fills the screen with current data and calls `show`. Whoever opens a screen by name calls this.
    virtual void onOpen();

    void show();
    /// Also takes the screens above it off the back-key stack, and closes its entry in the popup registry.
    void hide();
    /// The node's own flag, whatever its parents'.
    bool isVisible() const { return ActiveSelf(); }

    /// For a screen that manages its own visibility.
    void startBackKey();
    void endBackKey();

    void SetPopupId(std::string id) { m_sPopupId = std::move(id); }

private:
    bool _bCreate = false;
    std::string m_sPopupId;
};
