#include "game/events/puzzlequest/PuzzleQuestRules.h"

#include <set>

#include "engine/core/Format.h"
#include "engine/core/Strings.h"

namespace PuzzleQuestRules {

Json NormaliseThemes(const Json& table) {
    if (!table.IsObject()) return Json::Object();
    if (table.Has(ThemeKey(1))) return table.Clone();
    Json themes = Json::Object();
    int n = 0;
    for (const auto& [key, row] : table.Members()) {
        Json copy = row.Clone();
        if (!copy.IsObject()) continue;
        copy.Set("theme", key);
        themes.Set(ThemeKey(++n), std::move(copy));
    }
    return themes;
}

std::string ThemeKey(int n) {
    return Format("tlist{0}", n);
}

std::string PuzzleKey(const std::string& theme, int n) {
    return Format("{0}_{1}", theme, n);
}

int NextTheme(const Json& themes, int current, bool repeat) {
    const int next = repeat ? current : current + 1;
    return next >= 1 && themes.Has(ThemeKey(next)) ? next : 1;
}

std::vector<int> ParsePieces(const std::string& record) {
    std::vector<int> pieces;
    for (const std::string& part : Strings::Split(record, ',')) {
        const std::string trimmed = Strings::Trim(part);
        if (trimmed.empty() || trimmed.find_first_not_of("0123456789") != std::string::npos || trimmed.size() > 6)
            continue;
        pieces.push_back(std::stoi(trimmed));
    }
    return pieces;
}

bool AllBought(const std::string& record, int count) {
    if (count < 1) return false;
    std::set<int> bought;
    for (const int piece : ParsePieces(record))
        if (piece < count) bought.insert(piece);
    return static_cast<int>(bought.size()) == count;
}

}  // namespace PuzzleQuestRules
