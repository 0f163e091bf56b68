#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Schema.h"

class Label;

/// The count of ready rewards on the collector's button. It belongs inside the town's screen.
class btnAutoCat : public Component {
public:
    static void Describe(Schema<btnAutoCat>& schema);

    /// A negative number is taken off the count; any other replaces it.
    void setNum(int number);

private:
    void Awake() override;

    Ref<Node> RewardNum, HandImage;
    Ref<Label> NumText;
    int m_nNum = 0;
};
