#pragma once

#include "game/tables/Table.h"

/// The look of a floating text on the board.
struct CEffectText {
    std::string ID, Style;
    int Size = 0;
    /// The two ends of its gradient. One given colour serves as both.
    std::string StartColor, EndColor;
    /// The last player level at which it shows; 0 for all.
    int LimitLevel = 0;
    /// Whether the size and the colours are used.
    bool IsApply = false;
};

class CEffectTextManager : public Table<CEffectText> {
public:
    CEffectTextManager();
    CEffectText* GetEffectText(std::string_view id) { return Find(id); }
};

/// A local notification.
struct CLocalPush {
    std::string ID, SmallIcon, LargeIcon;
};

class CLocalPushManager : public std::vector<CLocalPush> {
public:
    CLocalPushManager();
};

/// The reward for following the game on a social network. Only rows with a secure link are kept.
struct CSNSReward {
    std::string Link;
    nvEncrypt xDiamond;
};

class CSNSRewardManager : public Table<CSNSReward> {
public:
    CSNSRewardManager();
    CSNSReward* GetSNS(std::string_view network) { return Find(network); }
};
