#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"

/// The rules of the puzzle quest that need no screen: its tables put in play order, and the record of the pieces
/// bought in the current puzzle.
namespace PuzzleQuestRules {
constexpr const char* kThemeTable = "uie_puzzlequest";
constexpr const char* kPuzzleTable = "uie_puzzlequest_list";

/// The theme rows keyed "tlist1", "tlist2"... in table order. A table keyed by theme names gets each row's "theme" from
/// its key; one that already has "tlist1" is kept as it is.
Json NormaliseThemes(const Json& table);
/// The key of theme number n, "tlist{n}".
std::string ThemeKey(int n);
/// The key of puzzle n of a theme, "{theme}_{n}".
std::string PuzzleKey(const std::string& theme, int n);
/// The theme number a reset moves to: the next one unless the run repeats, and 1 past the last or when unknown.
int NextTheme(const Json& themes, int current, bool repeat);

/// The indexes in a "Pieces" record, "4,0,2,", in buying order; empty and malformed parts are dropped.
std::vector<int> ParsePieces(const std::string& record);
/// Whether every piece of a puzzle of `count` pieces is in the record.
bool AllBought(const std::string& record, int count);
}  // namespace PuzzleQuestRules
