#pragma once

#include "game/tables/Table.h"

struct TablePlayer;

/// A producer's charges. content/tables/pieces/make_lv.table explains the values.
struct CMakeLevel {
    nvEncrypt xBonusHP, xMaxHP, xMinHP, xUseHP, xUseRatio, xCTime, xDiamond;
    /// What it makes: piece ids in the row of an id, levels in the row of a level.
    std::vector<std::string> Items;
    /// What it leaves behind when it is used up; null for nothing.
    nvItemPtr m_eitemDownItem;
};

class CMakeLevelManager : public Table<CMakeLevel> {
public:
    explicit CMakeLevelManager(const TablePlayer& player);
    /// By a producer's id, or by a level as text.
    CMakeLevel* GetMakeLevel(std::string_view id) { return Find(id); }
};

/// A producer that the player should own by some point of the game.
struct CRepairItem {
    std::string ID, Name;
    int Level = 0;
    /// The player level from which the row applies.
    int RepairLevel = 0;
    /// The piece's worth in level 1 pieces.
    int RepiarPowLevel = 0;
    int LvUP = 0;
    /// The order that the player must be past.
    std::string Code;
};

class CRepairItemList : public std::vector<CRepairItem> {
public:
    CRepairItemList();
};
