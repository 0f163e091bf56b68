#pragma once

#include "game/events/collect/uiEventPass.h"

/// "LevelUpEventPass": the level track of the first collect event as the level-up event shows it, with the banner
/// advert under it. It shares the run's cells with the collect event's own pass screen, so each gain animates once
/// across the two, and a level is never sold at the top.
class uiLevelUpEventPass : public CollectEventPassScreen {
public:
    static void Describe(Schema<uiLevelUpEventPass>& schema) {}
    uiLevelUpEventPass() : CollectEventPassScreen(CollectEventRun::First()) {}

    void onOpen() override;
    void Close() override;
};
