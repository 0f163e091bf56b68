#pragma once

#include <string>

#include "engine/scene/Component.h"

class Label;
class nvGauge;
struct CDanceTime;
struct CDanceTimeMission;

/// Dance time's icon beside the orders, and the rules of that daily event: merges drop notes, notes climb a ladder of
/// missions, and each mission claimed throws a party in the town. The screen file `DanceTimeIcon` is one.
class mgDanceTimeEvent : public Component {
public:
    static void Describe(Schema<mgDanceTimeEvent>& schema);

    /// Starts, resumes or ends the event, and shows the icon while it plays.
    void CheckEvent();
    bool IsActiveEvent() const { return ActiveSelf(); }
    bool IsMaxLevel() const;
    /// One note has landed on the icon.
    void AddDanceTimeEventItem();
    bool HasPendingReward() const;
    void RefreshHasPendingReward();
    void OnClickDanceTimeEvent();

private:
    void onCreate();
    /// Forgets a finished event of an earlier day.
    void ResetOnNewDay();
    void StartEvent();
    void ScaleToCurrentFloor();
    void EndEvent();
    void OpenStartPopup() const;
    void ShowIcon(bool show);

    void checkLevelUp();
    void levelUp();
    void refreshEvent();
    void refreshTimer();
    int MaxNum() const;

    Ref<nvGauge> GaugeBar;
    Ref<Label> TitleText;
    Ref<Node> LvGroup;
    Ref<Label> LvText;
    Ref<Node> RewardOnGroup;
    std::string EventID;

    /// Null when the event cannot be played.
    CDanceTime* m_cDanceTime = nullptr;
    const CDanceTimeMission* m_xLevel = nullptr;
    bool m_bCreate = false;
};
