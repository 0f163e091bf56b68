#include "framework/foundation/containers/nvEncryptItemCounter.h"

#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"
#include "framework/foundation/codecs/SavedText.h"

namespace {

constexpr std::string_view SAVE_SEP_ITEM = ",";
constexpr std::string_view SAVE_SEP_PAIR = "=";
constexpr std::string_view PARSE_SEP_ITEM = ",;";
constexpr std::string_view PARSE_SEP_PAIR = "=/";
constexpr std::string_view kReserved = ",;=/";

int CappedSum(int a, int b) {
    return Numbers::ToInt(static_cast<double>(a) + b);
}

}  // namespace

nvEncryptItemCounter::nvEncryptItemCounter(nvEncrypt cell, bool parse) : nvEncryptContainer(std::move(cell)) {
    if (parse) Reload();
}

int nvEncryptItemCounter::Add(std::string_view id, int amount) {
    if (amount < 1) return 0;
    Set(id, CappedSum(GetCount(id), amount));
    return GetCount(id);
}

int nvEncryptItemCounter::Remove(std::string_view id, int amount) {
    if (amount < 1 || !Contains(id)) return 0;
    const int remainder = GetCount(id) - amount;
    Set(id, remainder);
    return std::max(remainder, 0);
}

void nvEncryptItemCounter::Set(std::string_view id, int count) {
    if (id.empty()) return;
    if (count < 1) {
        m_dictCounter.Remove(id);
    } else {
        m_dictCounter.Set(id, count);
    }
    SetChanged();
}

bool nvEncryptItemCounter::Delete(std::string_view id) {
    if (!m_dictCounter.Remove(id)) return false;
    SetChanged();
    return true;
}

void nvEncryptItemCounter::Clear() {
    for (const std::string& id : GetAllKeys()) Delete(id);
}

int nvEncryptItemCounter::ClearByPrefix(std::string_view prefix) {
    if (prefix.empty()) return 0;
    const Counts matching = GetByPrefix(prefix);
    for (const auto& [id, count] : matching) Delete(id);
    return static_cast<int>(matching.size());
}

template <class Test>
nvEncryptItemCounter::Counts nvEncryptItemCounter::Select(Test test) const {
    Counts counts;
    for (const auto& [id, cell] : m_dictCounter) {
        if (test(id, cell.AsInt())) counts.emplace_back(id, cell.AsInt());
    }
    return counts;
}

nvEncryptItemCounter::Counts nvEncryptItemCounter::GetByPrefix(std::string_view prefix) const {
    return Select([&](std::string_view id, int) { return id.starts_with(prefix); });
}

nvEncryptItemCounter::Counts nvEncryptItemCounter::GetByContains(std::string_view keyword) const {
    return Select([&](std::string_view id, int) { return Strings::Contains(id, keyword); });
}

nvEncryptItemCounter::Counts nvEncryptItemCounter::GetByMinCount(int least) const {
    return Select([&](std::string_view, int count) { return count >= least; });
}

int nvEncryptItemCounter::Total(const Counts& counts) {
    int total = 0;
    for (const auto& [id, count] : counts) total = CappedSum(total, count);
    return total;
}

void nvEncryptItemCounter::ReadText(std::string_view text) {
    m_dictCounter.Clear();
    for (const std::string& piece : Strings::SplitAny(text, PARSE_SEP_ITEM)) {
        const std::vector<std::string> parts = Strings::SplitAny(piece, PARSE_SEP_PAIR);
        const int count = parts.size() < 2 ? 0 : Strings::ParseInt(parts[1]).value_or(0);
        if (count >= 1) Set(SavedText::Unescape(parts[0], kReserved), count);
    }
}

std::string nvEncryptItemCounter::WriteText() const {
    std::vector<std::string> pairs;
    for (const auto& [id, cell] : m_dictCounter) {
        pairs.push_back(SavedText::Escape(id, kReserved).append(SAVE_SEP_PAIR).append(cell.AsString()));
    }
    return Strings::Join(SAVE_SEP_ITEM, pairs);
}
