#pragma once

#include "engine/scene/Component.h"

class Image;
class Label;
class nvGauge;
class uiEvent;
struct CQuestEvent;

/// One step in the popup of a special order.
class QuestEventItem : public Component {
public:
    static void Describe(Schema<QuestEventItem>& schema);

    void Set(uiEvent* popup, const CQuestEvent& step);
    void SetNum(int deliveries);

private:
    void OnClickReward();

    Ref<nvGauge> GaugeBar;
    Ref<Image> QuestImage, QuestGetImage, RewardImage;
    Ref<Label> RewardText;
    Ref<Node> RewardOKImage, RewardGetButton;

    Ref<uiEvent> m_uiEvent;
    const CQuestEvent* m_cQuestEvent = nullptr;
};
