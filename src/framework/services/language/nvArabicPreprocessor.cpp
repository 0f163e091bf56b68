#include "framework/services/language/nvArabicPreprocessor.h"

#include <algorithm>

#include "engine/core/Regex.h"
#include "engine/core/Strings.h"
#include "engine/text/Unicode.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "framework/services/language/ShapingHook.h"

namespace {

constexpr size_t kNone = std::string_view::npos;
/// Each beside its mirror.
constexpr std::u32string_view s_arBrackets = U"()[]";

nvArabicPreprocessor s_inst(false);
nvArabicPreprocessor s_instRtl(true);

bool IsArabicLetter(char32_t c) {
    return c >= 0x0620 && c <= 0x06FF && !(c >= 0x0660 && c <= 0x0669);
}

bool IsPresentationForm(char32_t c) {
    return (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

std::vector<std::string> HardLines(std::string_view text) {
    static const Regex lineBreak("\n|<br>", Regex::IgnoreCase);
    return lineBreak.Split(text);
}

size_t FindClosingTag(std::string_view line, std::string_view name, size_t from) {
    for (size_t at = line.find("</", from); at != kNone; at = line.find("</", at + 1)) {
        if (Strings::EqualsIgnoreCase(line.substr(at + 2, name.size() + 1), std::string(name) + ">")) return at;
    }
    return kNone;
}

class ArabicHook final : public ShapingHook {
    void OnTextChanged(Label& label) override {
        if (!label.Preprocessor()) {
            if (!nvArabicPreprocessor::NeedsFix(label.Text()) || IsEdited(label)) return;
            FlipLeftAlign(label);
            label.SetPreprocessor(&s_inst);
            Regenerate(label);
        }
        const bool wraps = label.Preprocessor() == &s_inst && IsSoftWrapped(label);
        if (wraps || (label.Preprocessor() == &s_instRtl && !label.IsRightToLeft())) {
            label.SetPreprocessor(&s_instRtl);
            label.SetRightToLeft(true);
            Regenerate(label);
        }
    }

    void Detach(Label& label) override {
        const bool flipped =
            std::erase_if(m_flipped, [&](const Ref<Label>& other) { return other.Get() == &label; }) > 0;
        if (flipped && label.Align() == TextAlign::Right) label.SetAlign(TextAlign::Left);
        if (label.Preprocessor() != &s_inst && label.Preprocessor() != &s_instRtl) return;
        label.SetPreprocessor(nullptr);
        label.SetRightToLeft(false);
    }

    void FlipLeftAlign(Label& label) {
        if (label.Align() != TextAlign::Left) return;
        label.SetAlign(TextAlign::Right);
        std::erase_if(m_flipped, [](const Ref<Label>& other) { return !other; });
        m_flipped.emplace_back(&label);
    }

    static bool IsSoftWrapped(Label& label) {
        return label.LineCount() > 1 && int(HardLines(label.Text()).size()) < label.LineCount();
    }

    std::vector<Ref<Label>> m_flipped;
};

}  // namespace

void nvArabicPreprocessor::SetLanguage(std::string_view language) {
    Stage::System<ArabicHook>().Switch(language == "Arabic");
    // Rows of text and their controls read from the right too.
    LayoutGroup::SetRightToLeft(language == "Arabic");
}

std::string nvArabicPreprocessor::PreprocessText(const std::string& text) {
    if (!NeedsFix(text)) return text;
    return m_bRtl ? ShapeArabicLogical(text) : FixArabic(text);
}

bool nvArabicPreprocessor::NeedsFix(std::string_view text) {
    const std::u32string characters = Strings::ToUtf32(text);
    return std::ranges::any_of(characters, IsArabicLetter) && std::ranges::none_of(characters, IsPresentationForm);
}

std::string nvArabicPreprocessor::Fix(std::string_view text) {
    return Unicode::ShapeArabic(text, SHOW_TASHKEEL, ARABIC_HINDU_NUMBERS);
}

std::string nvArabicPreprocessor::FixArabic(std::string_view text) {
    try {
        std::vector<std::string> lines = HardLines(text);
        for (std::string& line : lines) line = FixArabicLine(line);
        return Strings::Join("\n", lines);
    } catch (const std::exception& fault) {
        Log::Warning("[nvArabicPreprocessor] FixArabic failed: {}", fault.what());
        return std::string(text);
    }
}

std::string nvArabicPreprocessor::FixArabicLine(std::string_view line) {
    std::string result;
    const auto prepend = [&](std::string_view segment) { result.insert(0, segment); };
    while (!line.empty()) {
        const size_t open = line.find('<');
        prepend(ArabicFixKeepBrackets(line.substr(0, open)));
        if (open == kNone) break;
        line.remove_prefix(open);

        const std::string_view name = line.substr(1, line.find_first_of("> =") - 1);
        const size_t tagEnd = line.find('>');
        if (name.starts_with('/')) {
            // A closing tag with no opening one.
            line.remove_prefix(tagEnd == kNone ? line.size() : tagEnd + 1);
        } else if (name.empty() || tagEnd == kNone) {
            const size_t plain = name.empty() ? 1 : line.size();
            prepend(ArabicFixKeepBrackets(line.substr(0, plain)));
            line.remove_prefix(plain);
        } else {
            std::string segment(line.substr(0, tagEnd + 1));
            size_t used = segment.size();
            if (const size_t closing = FindClosingTag(line, name, used); closing != kNone) {
                const std::string_view closingTag = line.substr(closing, name.size() + 3);
                segment += FixArabic(line.substr(used, closing - used)) + std::string(closingTag);
                used = closing + closingTag.size();
            }
            prepend(segment);
            line.remove_prefix(used);
        }
    }
    return result;
}

std::string nvArabicPreprocessor::ArabicFixKeepBrackets(std::string_view text) {
    std::u32string masked = Strings::ToUtf32(text);
    if (std::ranges::none_of(masked, IsArabicLetter) || masked.find(AR_BRACKET_MASK) != kNone) return Fix(text);

    std::u32string mirrors;
    for (char32_t& character : masked) {
        const size_t bracket = s_arBrackets.find(character);
        if (bracket == kNone) continue;
        mirrors += s_arBrackets[bracket ^ 1];
        character = AR_BRACKET_MASK;
    }
    std::u32string shaped = Strings::ToUtf32(Fix(Strings::FromUtf32(masked)));
    if (size_t(std::ranges::count(shaped, AR_BRACKET_MASK)) != mirrors.size()) return Fix(text);
    for (char32_t& character : shaped) {
        if (character != AR_BRACKET_MASK) continue;
        character = mirrors.back();
        mirrors.pop_back();
    }
    return Strings::FromUtf32(shaped);
}

std::string nvArabicPreprocessor::ShapeArabicLogical(std::string_view text) {
    static const Regex s_tag("<[^>]+>");
    std::string output;
    size_t done = 0;
    for (const RegexMatch& tag : s_tag.Matches(text)) {
        AppendLogicalSegment(output, text.substr(done, tag.Offset - done));
        output += tag.Value();
        done = tag.Offset + tag.Length;
    }
    AppendLogicalSegment(output, text.substr(done));
    return output;
}

void nvArabicPreprocessor::AppendLogicalSegment(std::string& output, std::string_view piece) {
    std::vector<std::string> lines = Strings::Split(piece, '\n');
    for (std::string& line : lines) line = Unicode::Reverse(ArabicFixKeepBrackets(line));
    output += Strings::Join("\n", lines);
}

std::string nvArabicPreprocessor::ExpandFontChars(std::string_view language, std::string_view characters) {
    std::string expanded(characters);
    if (language != "Arabic" || characters.empty()) return expanded;
    const auto add = [&](const std::u32string& sample) {
        expanded += Unicode::ShapeArabic(Strings::FromUtf32(sample), false, true);
    };
    constexpr char32_t kBeh = 0x0628, kLam = 0x0644;

    const std::u32string list = Strings::ToUtf32(characters);
    for (size_t i = 0; i < list.size(); ++i) {
        const char32_t c = list[i];
        if (c < 0x0600 || c > 0x06FF || list.find(c) != i) continue;
        add({c});
        add({c, c, c});
        add({kBeh, c});
    }
    for (const char32_t alef : {0x0627, 0x0623, 0x0625, 0x0622}) {
        if (list.find(kLam) == kNone || list.find(alef) == kNone) continue;
        add({kLam, alef});
        add({kBeh, kLam, alef});
    }
    return expanded + "ﱞﱟﱠﱡﱢﱣ";
}
