#pragma once

#include <string>

#include "game/orders/BarTile.h"

class Image;
class Label;
class nvEncrypt;
class nvGauge;
struct CDailyQuestList;

/// The tile of the daily challenge. It draws the day's missions, counts the player's deeds towards them, and pays the
/// final reward.
class mgDailyQuest : public BarTile {
public:
    static void Describe(Schema<mgDailyQuest>& schema);

    void CheckQuest();
    void CheckNewDay();
    const CDailyQuestList* GetDailyQuestList() const { return m_cDailyQuestList; }

    /// Null while no challenge runs.
    const CDailyQuestList* m_cDailyQuestList = nullptr;

private:
    void Awake() override { Create(); }
    void Create();
    bool ChooseList();
    void DrawList(int playCount);
    void OnDailyQuest(const std::string& mission, const nvEncrypt& amount);
    void OnDailyQuestReward();
    void Redraw();
    void ShowMarks();
    /// The calendar on the tile shows today: the month as a word of the player's language, and the day.
    void ShowDate();
    void PayFinalReward();
    void OnClickOpenDailyChallenge();

    Ref<nvGauge> GaugeBar;
    Ref<Node> EffectGroup, NewImage;
    Ref<Image> RewardImage;
    Ref<Label> MonthText, DayText;

    bool m_bCreate = false;
    /// The further lists of a day, and the checks that pass between two lists.
    int m_nDailyQuestPlayCnt = 1, m_nDailyQuestDelayCnt = 1;
};
