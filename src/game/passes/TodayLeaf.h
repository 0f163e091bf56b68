#pragma once

#include "engine/scene/Component.h"

class Label;

/// A calendar's leaf that shows today: the month's name in the player's language on its band, the day below it.
class TodayLeaf : public Component {
public:
    static void Describe(Schema<TodayLeaf>& schema);

    void OnEnable() override;

    Ref<Label> MonthText, DayText;
};
