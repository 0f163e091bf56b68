#include "game/events/townbingo/uie_TownBingo_Board.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <tuple>

namespace {

/// A small seeded generator: the same seed gives the same numbers on every device, and any seed works, 0 too.
class BoardRandom {
public:
    explicit BoardRandom(uint32_t seed) : m_state(0x9E37'79B9'7F4A'7C15ull ^ seed) {}
    /// 0 to below - 1.
    int Below(int below) {
        if (below <= 1) return 0;
        return static_cast<int>((static_cast<uint64_t>(Next32()) * static_cast<uint64_t>(below)) >> 32);
    }

private:
    uint32_t Next32() {
        uint64_t z = (m_state += 0x9E37'79B9'7F4A'7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58'476D'1CE4'E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D0'49BB'1331'11EBull;
        return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
    }
    uint64_t m_state;
};

std::vector<std::string_view> Split(std::string_view text, char at) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(at, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

bool ParseInt(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end && !text.empty();
}

bool Has(int bits, int n) {
    return n >= 0 && n < 32 && (static_cast<uint32_t>(bits) >> n & 1u) != 0;
}
int Bit(int n) {
    return static_cast<int>(1u << n);
}

}  // namespace

std::unique_ptr<uie_TownBingo_Board> uie_TownBingo_Board::Create(int size, int kind, int seed) {
    std::unique_ptr<uie_TownBingo_Board> board(new uie_TownBingo_Board());
    board->m_size = std::clamp(size, 1, MAX_SIZE);
    board->m_kind = std::clamp(kind, 1, board->CellCount());
    board->m_seed = seed;
    const int cells = board->CellCount();
    board->m_nums.resize(cells);
    for (int i = 0; i < cells; ++i) board->m_nums[i] = i % board->m_kind + 1;
    BoardRandom random(static_cast<uint32_t>(seed));
    for (int i = cells - 1; i >= 1; --i) std::swap(board->m_nums[i], board->m_nums[random.Below(i + 1)]);
    board->BuildLines();
    return board;
}

std::unique_ptr<uie_TownBingo_Board> uie_TownBingo_Board::Deserialize(const std::string& text, int markBits,
                                                                      int lineBits, int patternBits) {
    if (text.empty()) return nullptr;
    const auto fields = Split(text, '|');
    if (fields.size() != 4) return nullptr;
    int size = 0, kind = 0, seed = 0;
    if (!ParseInt(fields[0], size) || !ParseInt(fields[1], kind) || !ParseInt(fields[2], seed)) return nullptr;
    // The sets are 32 bits wide: a larger board could not be kept, and numbers outside 1 to the kind could never be
    // drawn, so the board could never be finished.
    if (size < 1 || size > MAX_SIZE || kind < 1 || kind > size * size) return nullptr;
    const auto cells = Split(fields[3], ',');
    if (static_cast<int>(cells.size()) != size * size) return nullptr;
    std::unique_ptr<uie_TownBingo_Board> board(new uie_TownBingo_Board());
    board->m_size = size;
    board->m_kind = kind;
    board->m_seed = seed;
    for (const std::string_view cell : cells) {
        int num = 0;
        if (!ParseInt(cell, num) || num < 1 || num > kind) return nullptr;
        board->m_nums.push_back(num);
    }
    board->BuildLines();
    const int allCells = size * size == 32 ? -1 : static_cast<int>((1u << (size * size)) - 1u);
    board->m_markBits = markBits & allCells;
    board->m_lineBits = lineBits & static_cast<int>((1u << board->LineCount()) - 1u);
    board->m_patternBits = patternBits;
    return board;
}

std::string uie_TownBingo_Board::Serialize() const {
    std::string text = std::to_string(m_size) + "|" + std::to_string(m_kind) + "|" + std::to_string(m_seed) + "|";
    for (size_t i = 0; i < m_nums.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(m_nums[i]);
    }
    return text;
}

void uie_TownBingo_Board::BuildLines() {
    const int n = m_size;
    m_lineCells.assign(LineCount(), {});
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) m_lineCells[r].push_back(r * n + c);
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r) m_lineCells[n + c].push_back(r * n + c);
    for (int i = 0; i < n; ++i) {
        m_lineCells[2 * n].push_back(i * (n + 1));
        m_lineCells[2 * n + 1].push_back((i + 1) * (n - 1));
    }
    m_lineMasks.assign(LineCount(), 0);
    m_cellLines.assign(CellCount(), {});
    for (int line = 0; line < LineCount(); ++line) {
        for (const int cell : m_lineCells[line]) {
            m_lineMasks[line] |= Bit(cell);
            m_cellLines[cell].push_back(line);
        }
    }
}

void uie_TownBingo_Board::SetPatterns(const std::vector<int>& masks) {
    m_patterns.assign(masks.begin(), masks.begin() + std::min<size_t>(masks.size(), MAX_PATTERNS));
}

int uie_TownBingo_Board::GetNum(int cell) const {
    return cell >= 0 && cell < CellCount() ? m_nums[cell] : 0;
}

bool uie_TownBingo_Board::IsMarked(int cell) const {
    return cell >= 0 && cell < CellCount() && Has(m_markBits, cell);
}
bool uie_TownBingo_Board::IsLineDone(int line) const {
    return Has(m_lineBits, line);
}
bool uie_TownBingo_Board::IsPatternDone(int pattern) const {
    return Has(m_patternBits, pattern);
}

std::vector<int> uie_TownBingo_Board::GetLineCells(int line) const {
    return line >= 0 && line < LineCount() ? m_lineCells[line] : std::vector<int>{};
}

int uie_TownBingo_Board::LineDir(int line) const {
    if (line < 0 || line >= LineCount()) return -1;
    if (line < m_size) return 0;
    if (line < 2 * m_size) return 1;
    return line == 2 * m_size ? 2 : 3;
}

int uie_TownBingo_Board::bitCount(int bits) {
    return std::popcount(static_cast<uint32_t>(bits));
}

int uie_TownBingo_Board::CellLineDirs(int cell, int lines) const {
    if (cell < 0 || cell >= CellCount()) return 0;
    int dirs = 0;
    for (const int line : m_cellLines[cell])
        if (Has(lines, line)) dirs |= Bit(LineDir(line));
    return dirs;
}

int uie_TownBingo_Board::LineCellBits(int lines) const {
    int cells = 0;
    for (int line = 0; line < LineCount(); ++line)
        if (Has(lines, line)) cells |= m_lineMasks[line];
    return cells;
}

bool uie_TownBingo_Board::HasRemain(int num) const {
    for (int cell = 0; cell < CellCount(); ++cell)
        if (m_nums[cell] == num && !Has(m_markBits, cell)) return true;
    return false;
}

std::vector<int> uie_TownBingo_Board::Candidates(int num) const {
    std::vector<int> cells;
    for (int cell = 0; cell < CellCount(); ++cell)
        if (m_nums[cell] == num && !Has(m_markBits, cell)) cells.push_back(cell);
    return cells;
}

int uie_TownBingo_Board::DrawNext() const {
    std::vector<int> left;
    for (int num = 1; num <= m_kind; ++num)
        if (HasRemain(num)) left.push_back(num);
    if (left.empty()) return 0;
    BoardRandom random(static_cast<uint32_t>(m_seed) ^ static_cast<uint32_t>(7919u * (MarkCount() + 1u)));
    return left[random.Below(static_cast<int>(left.size()))];
}

std::pair<std::vector<int>, std::vector<int>> uie_TownBingo_Board::Mark(int cell) {
    std::pair<std::vector<int>, std::vector<int>> done;
    if (cell < 0 || cell >= CellCount() || Has(m_markBits, cell)) return done;
    m_markBits |= Bit(cell);
    for (const int line : m_cellLines[cell]) {
        if (Has(m_lineBits, line) || (m_markBits & m_lineMasks[line]) != m_lineMasks[line]) continue;
        m_lineBits |= Bit(line);
        done.first.push_back(line);
    }
    std::sort(done.first.begin(), done.first.end());
    for (int p = 0; p < PatternCount(); ++p) {
        if (Has(m_patternBits, p) || m_patterns[p] == 0 || (m_markBits & m_patterns[p]) != m_patterns[p]) continue;
        m_patternBits |= Bit(p);
        done.second.push_back(p);
    }
    return done;
}

int uie_TownBingo_Board::AutoPick(int num) const {
    int bestCell = -1;
    std::tuple<int, int, int> bestScore{-1, -1, -1};
    for (const int cell : Candidates(num)) {
        int completes = 0, fullest = 0, open = 0;
        for (const int line : m_cellLines[cell]) {
            if (Has(m_lineBits, line)) continue;
            const int marked = bitCount(m_markBits & m_lineMasks[line]);
            ++open;
            fullest = std::max(fullest, marked);
            if (marked == static_cast<int>(m_lineCells[line].size()) - 1) ++completes;
        }
        const std::tuple<int, int, int> score{completes, fullest, open};
        if (score > bestScore) {
            bestScore = score;
            bestCell = cell;
        }
    }
    return bestCell;
}
