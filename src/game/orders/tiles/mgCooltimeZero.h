#pragma once

#include "game/orders/BarTile.h"

/// Offers the day's spell of producers that need no rest, and counts it down while it runs.
class mgCooltimeZero : public BarTile {
public:
    static void Describe(Schema<mgCooltimeZero>& schema);

    void CheckEvent();
    /// Makes the day's offer, if it is due and nothing lies over the board.
    void CheckPopUp();
    void RefreshTimer();
    bool IsActiveEvent() const { return ActiveSelf(); }

private:
    void OnOfferClosed();
    void OnClickEffect();
    void OnTimerFinish();
};
