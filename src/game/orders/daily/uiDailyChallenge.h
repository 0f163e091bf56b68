#pragma once

#include "game/shell/GamePopup.h"

class Button;
class Image;
class Label;
class MoneyPanel;
class nvGauge;
struct CDailyQuest;
struct CDailyQuestList;

/// The missions of the daily challenge, registered as "DailyChallenge".
class uiDailyChallenge : public GamePopup {
public:
    static void Describe(Schema<uiDailyChallenge>& schema);

    void onOpen() override { Open(); }
    /// The first time, a story comes first.
    void Open();
    void Close() override;
    /// One more mission has been collected.
    void UpdateRewardGauge();

    Ref<MoneyPanel> Money;

private:
    void Show();
    void BuildRows();
    void Refresh();
    void ShowFinalReward();
    void OnClickFinalReward();

    Ref<nvGauge> GaugeBar;
    Ref<Node> QuestList, QuestPrefab, EffectGroup;
    Ref<Image> RewardImage;

    const CDailyQuestList* m_cCDailyQuestList = nullptr;
    int m_nRewardedNum = 0;
    bool m_bRewardedChanged = false;
};

/// One mission of the daily challenge.
class DailyQuestItem : public Component {
public:
    static void Describe(Schema<DailyQuestItem>& schema);

    void Set(uiDailyChallenge* screen, int index, const CDailyQuest& mission);
    /// Says whether its reward has been collected.
    bool RefreshNum(bool quick);

private:
    void OnClickReward();

    Ref<nvGauge> GaugeBar;
    Ref<Image> QuestImage, RewardImage;
    Ref<Label> QuestNameText, RewardText;
    Ref<Node> RewardOKImage, RewardGetButton;

    Ref<uiDailyChallenge> m_uiDailyChallenge;
    const CDailyQuest* m_cDailyQuest = nullptr;
    int m_nNo = 0;
};
