#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "framework/foundation/cells/nvEncrypt.h"

/// The six colours a theme row may give its album screens, in the order of the theme columns.
enum class eCardAlbumThemeColor : int { Background = 0, Panel = 1, GaugeBack = 2, GaugeFill = 3, Text = 4, Slot = 5 };
inline constexpr int kCardAlbumThemeColorCount = 6;

/// One card of the loaded theme. The protected values are cells, as every value read from the tables is.
struct CardData {
    nvEncrypt xCardID = std::string();
    /// "normal", "gold" (four stars) or "royal" (five).
    nvEncrypt xGrade = std::string("normal");
    nvEncrypt xStar = 1;
    nvEncrypt xTheme = std::string();
    nvEncrypt xMiniAlbum = std::string();
    /// The card's draw group within its star.
    int32_t GroupIndex = 0;
    /// Draw weight of this one card: its group's, never below 0.
    int32_t Weight = 1;
    /// Frame sprite: its group row's id, or the grade's frame.
    std::string Frame;
};

/// One draw group of a star: cards drawn with one weight, opened in pool order.
struct CardDrawGroup {
    int32_t Weight = 1;
    /// A higher pool stays closed until every card of the lower pools is held.
    int32_t Pool = 1;
    std::vector<std::string> CardIDs;
};

/// One row of the album history: a theme's cycle.
struct CardAlbumHistory {
    int32_t cycle = 0;
    std::string theme;
    int32_t ownedCardCount = 0;
    int32_t totalCardCount = 0;
    /// Unix seconds, 0 for none.
    int64_t endTime = 0;
    int32_t completeCount = 0;
    /// Positive integers in ascending order joined by ".".
    std::string bonusClaimed;

    bool IsComplete() const { return totalCardCount >= 1 && ownedCardCount >= totalCardCount; }
    bool operator==(const CardAlbumHistory&) const = default;
};

/// Which spare pieces pay a price in recycle stars.
struct ReclaimPlan {
    struct Entry {
        std::string Key;
        int32_t Count = 0;
        int32_t Value = 0;
    };
    /// Bonus cards to remove, by bonus-card key.
    std::vector<Entry> Bonus;
    /// Spare copies of album cards to remove, by card id.
    std::vector<Entry> Cards;
    int32_t Stars = 0;
    int32_t Price = 0;
    /// Pieces the plan removes, bonus cards included.
    int32_t CardCount = 0;
    int32_t BonusCount = 0;
};

/// A kind of piece while a plan is made: bonus cards of one key, or spare copies of one recycle value.
struct ReclaimDenom {
    int32_t Value = 0;
    int32_t Avail = 0;
    /// Empty for spare album cards.
    std::optional<std::string> BonusKey;
};

/// A bonus card in a pack: made when a slot that must bring a new card finds none left.
struct BonusSlot {
    /// The bonus sprite; its trailing number is the multiple of the star's recycle points.
    std::string Sprite;
    int32_t Points = 0;
    int32_t Star = 0;
    /// The slot of a card in the same pack that it pops out of; -1 for none.
    int32_t FromSlot = -1;
    bool operator==(const BonusSlot&) const = default;
};
