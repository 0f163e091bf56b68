#pragma once

#include <string_view>

#include "engine/core/Json.h"

class MergeBoard;
class mgSlot;

/// Reading one cell entry of a saved board (see docs/save-format.md), for every kind of board. An entry that cannot be
/// placed (a cell off the board or taken, an id without "_") is logged under `boardKey` and gives null.
mgSlot* PlaceSavedEntry(MergeBoard& board, const Json& entry, std::string_view boardKey, bool withTokens);
