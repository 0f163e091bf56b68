#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"

/// What one cell of the main board starts with: a row of the table "board_start".
class mgInitSlot {
public:
    /// One for each cell.
    static std::vector<mgInitSlot> LoadLayout();

    void Set(int no) { m_nNo = no; }
    /// The level of the locked area over the cell; 0 for none.
    void SetLv(int level) { m_nLv = level; }
    int GetLv() const { return m_nLv; }
    /// A short cell save entry; null for a cell that starts empty.
    Json ToData() const;
    /// What it costs to free the piece.
    int GetUnSealDiamond() const { return m_diamonds; }

private:
    int m_nNo = 0, m_nLv = 0;
    std::string m_piece;
    bool m_sealed = false, m_fixed = false;
    int m_diamonds = 0;
};
