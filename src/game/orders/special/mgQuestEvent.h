#pragma once

#include <string>

#include "game/orders/BarTile.h"

class Label;
class mgSlot;
struct CQuestEvent;
struct CQuestEventList;

/// The saved progress of one special order.
class SpecialOrderSave {
public:
    enum State : int { NotStarted = 0, Collecting = 1, Delivered = 2, Claimed = 3, Closed = 9 };

    explicit SpecialOrderSave(const std::string& event) : m_key("QEvt_" + event) {}

    int GetState() const;
    void SetState(State state) const;
    int Deliveries() const;
    void SetDeliveries(int count) const;
    bool IsClaimed(const std::string& stepId) const;
    void SetClaimed(const std::string& stepId) const;

private:
    std::string m_key;
};

/// The tile of a special order, which takes one kind of piece again and again and pays at each step.
class mgQuestEvent : public BarTile {
public:
    static void Describe(Schema<mgQuestEvent>& schema);

    /// Shows or hides the tile by the saved state.
    void SetQuest();
    /// Whether the tile shows.
    bool CheckQuest();
    /// Takes the cell's piece if it is wanted.
    bool CheckClearQuest(mgSlot* slot);
    /// Marks a reward that waits, or ends the order when all are claimed.
    void CheckGetReward();
    bool IsAllGetReward();
    /// Whether the tile shows with a step's reward that waits to be claimed.
    bool IsReady() const;

    std::string EventID;

private:
    SpecialOrderSave Saved() const { return SpecialOrderSave(EventID); }
    void onCreate();
    void OnBecameVisible();
    void refreshQuest();
    void refreshNum();
    void OnClearQuest();
    void Finish();
    void OnCallStoryClose();
    void OnClickReward();

    Ref<Label> TitleText, QuestNumText;
    Ref<Node> RewardOnGroup;

    bool m_bCreate = false;
    int m_nQuestNum = 0;
    /// The pieces that have left the board and not yet landed.
    int m_inFlight = 0;
    const CQuestEventList* m_cQuestEventList = nullptr;
    const CQuestEvent* m_cQuestEvent = nullptr;
};
