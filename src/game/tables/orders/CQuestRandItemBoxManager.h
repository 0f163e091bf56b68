#pragma once

#include <deque>

#include "framework/foundation/random/nvWell512.h"
#include "game/tables/Table.h"

class CBookManager;
class CQuestManager;
struct TablePlayer;

/// A chain that the coming orders ask for.
struct CQuestRandItem {
    std::string Name;
    int Rate = 0;
    /// 0 to -3: rarer chains come at lower levels.
    int OffsetLevel = 0;
    int MaxLv = 0;
};

/// Draws the contents of boxes from the chains that the main board's next three groups of orders ask for.
class CQuestRandItemBoxManager : public Table<CQuestRandItem> {
public:
    CQuestRandItemBoxManager(CQuestManager& orders, CBookManager& books, const TablePlayer& player);

    /// One piece for a box of this level; empty when no chain qualifies.
    std::string GetRandItem(int level);
    /// Up to `count` pieces of different chains to choose from, as text cells.
    std::deque<nvEncrypt> GetRandItemNum(int level, int count);

private:
    void refresh();

    CQuestManager& m_cQuestManager;
    CBookManager& m_cBookManager;
    nvEncrypt x_nQuestLevel, x_nQuestStep;
    /// The position that the candidates were gathered for.
    int m_nQuestLevel = 0, m_nQuestStep = 0;
    nvWell512 m_rand;
};
