#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

/// One town bingo board: a square of numbered cells, its lines (the rows, the columns and the two diagonals), the
/// shapes that pay on it, and three bit sets of what is marked, which lines are complete and which shapes are. It
/// holds no save data; the event main keeps its text and its sets.
///
/// Cells are numbered row by row from the top left. For a side n, lines 0 to n - 1 are the rows, n to 2n - 1 the
/// columns, 2n the diagonal from the top left and 2n + 1 the one from the top right.
class uie_TownBingo_Board {
public:
    static constexpr int MAX_SIZE = 5;
    /// Every set is 32 bits wide.
    static constexpr int MAX_PATTERNS = 32;

    /// A board with its numbers shuffled by the seed; nothing marked.
    static std::unique_ptr<uie_TownBingo_Board> Create(int size, int kind, int seed);
    /// Null for a text that is not a board: the wrong number of fields, a size outside 1 to `MAX_SIZE`, a cell count
    /// other than the size squared, or a number outside 1 to the kind. Set bits beyond the board are dropped.
    static std::unique_ptr<uie_TownBingo_Board> Deserialize(const std::string& text, int markBits, int lineBits,
                                                            int patternBits);
    /// "size|kind|seed|n,n,n..."
    std::string Serialize() const;

    /// Cell masks in the order of the stage's patterns; at most `MAX_PATTERNS` are kept. The done bits stay.
    void SetPatterns(const std::vector<int>& masks);
    int PatternCount() const { return static_cast<int>(m_patterns.size()); }

    int Size() const { return m_size; }
    int Kind() const { return m_kind; }
    int Seed() const { return m_seed; }
    int MarkBits() const { return m_markBits; }
    int LineBits() const { return m_lineBits; }
    int PatternBits() const { return m_patternBits; }
    int CellCount() const { return m_size * m_size; }
    int LineCount() const { return 2 * m_size + 2; }
    int MarkCount() const { return bitCount(m_markBits); }
    int DoneLineCount() const { return bitCount(m_lineBits); }
    /// 0 outside the board.
    int GetNum(int cell) const;
    bool IsMarked(int cell) const;
    bool IsLineDone(int line) const;
    bool IsPatternDone(int pattern) const;
    std::vector<int> GetLineCells(int line) const;
    /// 0 row, 1 column, 2 the diagonal from the top left, 3 the other; -1 for no line.
    int LineDir(int line) const;
    static int bitCount(int bits);

    /// Bit `LineDir` of every line of the set that passes through the cell.
    int CellLineDirs(int cell, int lines) const;
    /// The cells of those lines.
    int LineCellBits(int lines) const;
    bool HasRemain(int num) const;
    /// The unmarked cells that hold the number, ascending.
    std::vector<int> Candidates(int num) const;
    /// The number to play next, fixed by the seed and the count of marks; 0 when every number is used.
    int DrawNext() const;
    /// The lines and the patterns that marking the cell completed; both empty for a cell off the board or marked.
    std::pair<std::vector<int>, std::vector<int>> Mark(int cell);
    /// The unmarked cell for the number that completes the most lines, then lies on the fullest open line, then on the
    /// most open lines, then comes first; -1 for none.
    int AutoPick(int num) const;

private:
    uie_TownBingo_Board() = default;
    void BuildLines();

    int m_size = 0;
    int m_kind = 0;
    int m_seed = 0;
    int m_markBits = 0;
    int m_lineBits = 0;
    int m_patternBits = 0;
    std::vector<int> m_nums;
    std::vector<std::vector<int>> m_lineCells;
    std::vector<int> m_lineMasks;
    std::vector<std::vector<int>> m_cellLines;
    std::vector<int> m_patterns;
};
