#pragma once

#include <functional>

#include "game/shell/GamePopup.h"

/// The screen "DanceParty", which never shows: it draws the presents that the regular guests hand out after a party.
class uiDanceParty : public GamePopup {
public:
    /// Draws the presents of a claimed mission, and runs `onDrawn`.
    void Open(std::function<void()> onDrawn);
    void OnClickDanceTime();
    /// Gives each unlocked regular guest a present to keep for the player, and counts them for the closing list.
    void RewardItems();
    /// Forgets the last draw, for a party that brings nothing.
    void ClearRewards();
    /// Whether the draw is that of the row "diamond", not "free".
    bool IsPremium() const;
    void onOpen() override {}

private:
    std::function<void()> m_actOK;
};
