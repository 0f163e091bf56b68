#pragma once

#include "game/shell/GamePopup.h"

class CollectEventRun;
class MoneyPanel;

/// The end screen of a collect event: it lists what the run earned and the player did not take, pays it all with one
/// button, and ends the run. The run is End from the press on, so a payout cut short still ends it at the next step
/// of the board; the back key does nothing here.
class CollectEventEndScreen : public GamePopup {
public:
    static void Describe(Schema<CollectEventEndScreen>& schema);

    void onOpen() override { Open(); }
    void Open();
    void OnBackKeyClicked() override {}
    void Close() override;

protected:
    virtual const CollectEventRun& Run() const = 0;
    /// What the screen shows besides the rewards, by the run.
    virtual void Dress() {}

private:
    void OnClickEndEvent();
    void endEvent();

    Ref<Node> RewardGroup;
    Ref<MoneyPanel> Money;
    bool m_bGranting = false;
};

/// "CollectEventEnd".
class uiCollectEventEnd : public CollectEventEndScreen {
public:
    static void Describe(Schema<uiCollectEventEnd>& schema) {}

private:
    const CollectEventRun& Run() const override;
};

/// "CollectEvent2End", dressed for the kind of the second event: fever time, or a constellation.
class uiCollectEvent2End : public CollectEventEndScreen {
public:
    static void Describe(Schema<uiCollectEvent2End>& schema);

private:
    const CollectEventRun& Run() const override;
    void Dress() override;

    /// A child for each kind, whose name holds it.
    Ref<Node> ContentList;
};

/// "fevertime" for the event of that id, else "constellation".
std::string CollectEvent2Type(const std::string& eventId);
