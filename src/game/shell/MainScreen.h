#pragma once

#include "engine/scene/Component.h"

/// Keeps a screen of the main scene in its layer: each time it is shown it comes to the front of that layer. A screen
/// without one is given one as a popup.
class MainScreen : public Component {
public:
    /// From the back: the town and the board; the banner advert, over them and under everything that opens on them;
    /// popups and event windows; stories and tutorials; the common dialogs; flying things; the transition, the loading
    /// overlays and the input lock.
    enum class Layer { Base, Banner, Popup, Story, Dialog, Effect, Overlay };

    static void Describe(Schema<MainScreen>& schema);

    Layer layer = Layer::Popup;

private:
    void OnEnable() override;
};
