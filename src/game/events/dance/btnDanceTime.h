#pragma once

#include "engine/scene/Component.h"

/// The town's button that throws a free dance party.
class btnDanceTime : public Component {
public:
    static void Describe(Schema<btnDanceTime>& schema);

    /// Begins a new day's count of parties, and marks the button until one is held.
    void Check();
    void OnClickOpenDanceTime();

private:
    Ref<Node> NewImage;
};
