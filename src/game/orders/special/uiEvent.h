#pragma once

#include <string>

#include "game/player/money/MoneyPanel.h"
#include "game/shell/GamePopup.h"

class Label;
class mgQuestEvent;

/// The steps of a special order and their rewards, registered as "Event".
class uiEvent : public GamePopup {
public:
    static void Describe(Schema<uiEvent>& schema);

    /// The ceremony greets an order that has just begun.
    void OpenEvent(mgQuestEvent* panel, bool ceremony);
    void Close() override;
    bool IsGetReward(const std::string& stepId) const;
    /// Records that a step's reward is taken. The last one brings the final reward.
    void SetReward(const std::string& stepId);

    Ref<MoneyPanel> Money;

private:
    Ref<Label> TitleText;
    Ref<Node> JudgeList, EventList, RewardGroup, CeremonyPaticle;

    std::string m_sEvent;
    Ref<mgQuestEvent> m_mgQuestEvent;
    bool m_bChanged = false;
};

/// The final reward of a special order, registered as "EventClearReward". It is granted as the popup opens.
class uiEventClearReward : public GamePopup {
public:
    static void Describe(Schema<uiEventClearReward>& schema);

    void Open(const std::string& event);
    void OnBackKeyClicked() override {}

private:
    void OnClickReward();

    Ref<Label> TitleText;
    Ref<Node> JudgeList, RewardGroup, RewardButton;
    Ref<MoneyPanel> Money;

    std::string m_sEvent;
    std::vector<MoneyPanel::GrantResult> m_listGrant;
};
