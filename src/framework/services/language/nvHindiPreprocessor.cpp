#include "framework/services/language/nvHindiPreprocessor.h"

#include <algorithm>
#include <set>

#include "engine/core/Strings.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "framework/services/language/ShapingHook.h"

namespace {

constexpr char32_t kNukta = 0x093C;
constexpr char32_t kVirama = 0x094D;
constexpr char32_t kVowelSignI = 0x093F;

nvHindiPreprocessor s_inst;

bool In(char32_t c, char32_t first, char32_t last) {
    return c >= first && c <= last;
}

bool IsDevanagari(char32_t c) {
    return In(c, 0x0900, 0x097F);
}

bool IsJoiner(char32_t c) {
    return In(c, 0x200C, 0x200D);
}

bool IsConsonant(char32_t c) {
    return nvHindiPreprocessor::IsDevanagariConsonant(c) || In(c, 0x0978, 0x097F);
}

bool IsIndependentVowel(char32_t c) {
    return In(c, 0x0904, 0x0914) || In(c, 0x0960, 0x0961) || In(c, 0x0972, 0x0977);
}

/// Where the consonant before `position` stands, looking past its nukta.
size_t ConsonantBefore(std::u32string_view text, size_t position) {
    return position - (position > 1 && text[position - 1] == kNukta ? 2 : 1);
}

class HindiHook final : public ShapingHook {
    void OnTextChanged(Label& label) override {
        if (label.Preprocessor() || !nvHindiPreprocessor::NeedsFix(label.Text()) || IsEdited(label)) return;
        label.SetPreprocessor(&s_inst);
        Regenerate(label);
    }

    void Detach(Label& label) override {
        if (label.Preprocessor() == &s_inst) label.SetPreprocessor(nullptr);
    }
};

}  // namespace

bool nvHindiPreprocessor::IsDevanagariConsonant(char32_t c) {
    return In(c, 0x0915, 0x0939) || In(c, 0x0958, 0x095F);
}

bool nvHindiPreprocessor::IsHindiRunChar(char32_t c) {
    return IsDevanagari(c) || IsJoiner(c);
}

bool nvHindiPreprocessor::IsHindiMark(char32_t c) {
    return In(c, 0x0900, 0x0903) || In(c, 0x093A, 0x093C) || In(c, 0x093E, 0x094C) || In(c, 0x094E, 0x094F) ||
           In(c, 0x0951, 0x0957) || In(c, 0x0962, 0x0963);
}

void nvHindiPreprocessor::SetLanguage(std::string_view language) {
    Stage::System<HindiHook>().Switch(language == "Hindi");
}

std::string nvHindiPreprocessor::PreprocessText(const std::string& text) {
    return NeedsFix(text) ? ShapeHindi(text) : text;
}

bool nvHindiPreprocessor::NeedsFix(std::string_view text) {
    const std::u32string characters = Strings::ToUtf32(text);
    return std::ranges::any_of(characters, IsDevanagari) &&
           std::ranges::none_of(characters, [](char32_t c) { return In(c, HINDI_PUA_FIRST, HINDI_PUA_LAST); });
}

nvHindiPreprocessor::ShapingTable nvHindiPreprocessor::ShapingTable::Parse(std::string_view text) {
    ShapingTable table;
    for (const std::string& line : Strings::Split(text, '\n')) {
        const size_t tab = line.find('\t');
        if (line.starts_with('#') || tab == 0 || tab == std::string::npos) continue;
        const std::u32string sequence = Strings::ToUtf32(line.substr(0, tab));
        auto& entries = HindiSyllableEnd(sequence, 0) == sequence.size() ? table.syllables : table.words;
        entries[sequence] = Strings::ToUtf32(Strings::TrimEnd(line.substr(tab + 1), "\r"));
    }
    return table;
}

const nvHindiPreprocessor::ShapingTable& nvHindiPreprocessor::HindiTable() {
    static const ShapingTable table = [] {
        const auto text = Files::Read(Paths::Content() / (std::string(HINDI_TABLE_RESOURCE) + ".txt"));
        if (!text)
            Log::Warning(
                "[nvHindiPreprocessor] the table Resources/HindiShaping is missing; conjuncts will not be joined");
        return ShapingTable::Parse(text.value_or(""));
    }();
    return table;
}

size_t nvHindiPreprocessor::HindiSyllableEnd(std::u32string_view text, size_t position) {
    const auto next = [&] { return position < text.size() ? text[position] : U'\0'; };
    if (IsIndependentVowel(next())) {
        ++position;
    } else if (!IsConsonant(next())) {
        return position;
    } else {
        do {
            ++position;
            if (next() == kNukta) ++position;
            if (next() != kVirama) break;
            ++position;
            if (IsJoiner(next())) ++position;
        } while (IsConsonant(next()));
    }
    while (IsHindiMark(next())) ++position;
    return position;
}

std::string nvHindiPreprocessor::ShapeHindi(std::string_view text, const ShapingTable& table) {
    const std::u32string source = Strings::ToUtf32(text);
    std::u32string shaped;
    size_t runEnd = 0;
    for (size_t at = 0; at < source.size();) {
        if (at >= runEnd && IsHindiRunChar(source[at])) {
            runEnd = std::find_if_not(source.begin() + at, source.end(), IsHindiRunChar) - source.begin();
            if (const auto word = table.words.find(source.substr(at, runEnd - at)); word != table.words.end()) {
                shaped += word->second;
                at = runEnd;
                continue;
            }
        }
        const std::u32string syllable = source.substr(at, std::max<size_t>(HindiSyllableEnd(source, at) - at, 1));
        const auto entry = table.syllables.find(syllable);
        shaped += entry != table.syllables.end() ? entry->second : FixHindi(syllable);
        at += syllable.size();
    }
    return Strings::FromUtf32(shaped);
}

std::u32string nvHindiPreprocessor::FixHindi(std::u32string syllable) {
    for (size_t sign = 1; sign < syllable.size(); ++sign) {
        if (syllable[sign] != kVowelSignI) continue;
        size_t first = ConsonantBefore(syllable, sign);
        if (!IsConsonant(syllable[first])) continue;
        while (first > 1 && syllable[first - 1] == kVirama &&
               IsConsonant(syllable[ConsonantBefore(syllable, first - 1)])) {
            first = ConsonantBefore(syllable, first - 1);
        }
        std::rotate(syllable.begin() + first, syllable.begin() + sign, syllable.begin() + sign + 1);
    }
    return syllable;
}

std::string nvHindiPreprocessor::ExpandFontChars(std::string_view language, std::string_view characters) {
    std::string expanded(characters);
    if (language != "Hindi" || characters.empty()) return expanded;
    std::set<char32_t> codes;
    for (const auto* entries : {&HindiTable().syllables, &HindiTable().words}) {
        for (const auto& entry : *entries) codes.insert(entry.second.begin(), entry.second.end());
    }
    for (const char32_t code : codes) Strings::AppendCodePoint(expanded, code);
    return expanded;
}
