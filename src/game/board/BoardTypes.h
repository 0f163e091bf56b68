#pragma once

#include "engine/core/Math.h"
#include "framework/foundation/cells/nvEncrypt.h"

enum class BoardType { None, Main, Event };

/// What the town does first when the board hands over to it.
enum class LobbyMode { None, Build, DanceParty };

/// `Check` shows the current step again without advancing. The numbers are saved.
enum class TutorialType { Merge, Make, Check };

/// The grid of the main board and the event boards. Cells are numbered row by row from the top left.
namespace BoardGrid {
inline constexpr int Columns = 7;
inline constexpr int Rows = 9;
inline constexpr int Cells = Columns * Rows;
/// The ninth row, which the player buys, starts here.
inline constexpr int FirstExtensionCell = Cells - Columns;
inline constexpr float Pitch = 98;
}  // namespace BoardGrid

/// A gift on its way to an order row.
struct CSupriseGiftItem {
    /// Where its flight starts, in world units.
    Vec2 Position;
    Vec2 Scale{1, 1};
    nvEncrypt xItem;
    nvEncrypt xNum;
};
