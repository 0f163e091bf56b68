#pragma once

#include "engine/scene/Component.h"

class nvGauge;
class ui_DanceTimeEvent;
struct CDanceTimeMission;

/// One mission in the dance-time window.
class DanceLvItem : public Component {
public:
    static void Describe(Schema<DanceLvItem>& schema);

    void Set(ui_DanceTimeEvent* window, const CDanceTimeMission& mission);
    void RefreshNum();

private:
    void OnClickReward();
    void ThrowParty();

    Ref<nvGauge> GaugeBar;
    Ref<Node> RewardGetButton, RewardedOkButton, CheckImage;

    Ref<ui_DanceTimeEvent> m_uiDanceTimeEvent;
    const CDanceTimeMission* m_cDanceTimeMission = nullptr;
    Vec2 m_vec3CheckScale{1, 1};
};
