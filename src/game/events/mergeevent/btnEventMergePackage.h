#pragma once

#include "engine/scene/Component.h"

class nvHourTimer;

/// The button of the merge event's package, "event_" and the event's id: on the event's screen, and in the town. It
/// shows while the event plays and has missions left, until the package is sold out; the first check in a free town
/// opens the package once by itself.
class btnEventMergePackage : public Component {
public:
    static void Describe(Schema<btnEventMergePackage>& schema);

    void Check();
    bool IsVisible() const { return ActiveSelf(); }
    /// The mark that says that the package has not been looked at.
    void SetNew(bool on);
    void OnClick();

private:
    /// One child a merge event, whose name holds its id.
    Ref<Node> EventList;
    Ref<Node> NewImage;
    Ref<nvHourTimer> EventTimer;
};
