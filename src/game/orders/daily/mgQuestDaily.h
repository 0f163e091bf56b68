#pragma once

#include <deque>
#include <string>

#include "framework/foundation/cells/nvItem.h"
#include "game/orders/BarTile.h"

class Image;
class Label;

/// The daily order: up to five pieces, handed in one after another before midnight, for one reward. The board runs it
/// only when the setting "dayQuest" is on.
class mgQuestDaily : public BarTile {
public:
    static void Describe(Schema<mgQuestDaily>& schema);

    /// Hides the tile and reads today's order from the save.
    void Load();
    /// Tries for a new order, which chance may refuse.
    void NewQuest();
    /// Shows the tile, if pieces are still asked for.
    void startQuest();
    /// Checks whether the board holds the piece that is asked for now.
    void CheckQuest();
    /// Switches the daily order on or off.
    void SetActive(bool active);
    bool IsActive() const { return ActiveSelf(); }
    bool isDailyQuestOK() const;

private:
    static constexpr int kPieces = 5;

    std::string Head() const { return m_queueItem.front()->xID.AsString(); }
    void ResetDay();
    void SaveQueue() const;
    void AskForHead();
    void RefreshCounter();
    Routine CountDown();
    void OnArrival();
    void OnClickCompleteItem();
    void OnClickItemInfo();

    Ref<Image> ItemImage, RewardItemImage;
    Ref<Label> TimeText, RemainNumText;
    Ref<Node> CheckImage, RemainGauge, CompleteButton, RewardGroup;

    std::deque<nvItemPtr> m_queueItem;
    int m_nMaxNum = kPieces;
    int m_nDayQuestLevel = 1, m_nDayQuestnPercent = 30;
    RoutineHandle m_countdown;
    /// False while a piece flies here.
    bool m_bQuestReady = true;
    bool m_canDeliver = false;
    bool m_bActive = false;
    /// The ready mark's own scale.
    Vec2 m_checkScale{1, 1};
};
