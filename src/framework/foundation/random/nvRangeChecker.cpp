#include "framework/foundation/random/nvRangeChecker.h"

#include <algorithm>

#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"
#include "framework/foundation/codecs/SavedText.h"
#include "framework/foundation/random/nvRandom.h"

namespace {

template <class Entry>
std::vector<Entry> ParseList(std::string_view text) {
    std::vector<Entry> entries;
    for (const std::string& piece : Strings::Split(text, ',')) {
        if (!Strings::IsBlank(piece)) entries.emplace_back(piece);
    }
    return entries;
}

}  // namespace

nvRange::nvRange(std::string_view text) {
    const std::vector<std::string> bounds = Strings::Split(text, '~');
    Min = SavedText::IntParse(bounds[0]);
    Max = bounds.size() > 1 ? SavedText::IntParse(bounds[1]) : Min;
}

void nvRangeChecker::Parse(std::string_view text) {
    m_listRange = ParseList<nvRange>(text);
}

bool nvRangeChecker::Check(int level) const {
    return std::ranges::any_of(m_listRange, [&](const nvRange& range) { return range.Check(level); });
}

nvSale::nvSale(std::string_view text) {
    const std::vector<std::string> parts = Strings::Split(text, ':');
    const nvRange range(parts[0]);
    Min = range.Min;
    Max = std::max(range.Min, range.Max);
    if (parts.size() > 1) Rate = SavedText::IntParse(parts[1]);
}

int nvSale::Sale() const {
    return Min == Max ? Min : nvRandom::Rand(Min, Max);
}

void nvSaleChecker::Parse(std::string_view text) {
    m_listRange = ParseList<nvSale>(text);
    std::erase_if(m_listRange, [](const nvSale& sale) { return sale.Rate < 1; });
}

float nvSaleChecker::Sale() const {
    int total = 0;
    for (const nvSale& sale : m_listRange) total = Numbers::WrapAdd(total, sale.Rate);
    int64_t remaining = nvRandom::Rand(1, total);
    for (const nvSale& sale : m_listRange) {
        if ((remaining -= sale.Rate) < 1) return static_cast<float>(sale.Sale()) / 100;
    }
    return 0;
}
