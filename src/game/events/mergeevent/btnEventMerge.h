#pragma once

#include "engine/scene/Component.h"

class nvHourTimer;

/// The town's button for the merge event: it shows while the event is ready or plays, with the event's own icon, the
/// time left and a mark while pieces wait to be placed. The town handles its tap.
class btnEventMerge : public Component {
public:
    static void Describe(Schema<btnEventMerge>& schema);

    void Check();

private:
    /// One child a merge event, whose name holds its id.
    Ref<Node> EventList;
    Ref<Node> NewImage;
    Ref<nvHourTimer> EventTimer;
};
