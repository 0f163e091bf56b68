#pragma once

#include "engine/scene/Component.h"

class Image;

/// A still of all that the screen shows beneath `above`, shown as an opaque picture that fills `parent` as its first
/// child. A show that dims the screen for seconds stands on it, so that the screens under the dim are not drawn again
/// each frame: they stand still beneath it all the same. Null without a graphics device, and then nothing changes.
Ref<Image> FreezeBackdrop(Node& parent, const Node& above);

/// On the still of a backdrop frozen beneath its own parent: paints it again should the device lose it.
class FrozenBackdrop : public Component {
public:
    static void Describe(Schema<FrozenBackdrop>&) {}
    void LateUpdate() override;
};
