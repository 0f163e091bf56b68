#include "framework/services/text/UITextUtilities.h"

#include <algorithm>

#include "engine/core/Regex.h"
#include "engine/core/Strings.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Label.h"

namespace {

std::string ShownText(const ShapedText& text, int first, int end) {
    std::string shown;
    for (int i = first; i < end; ++i) Strings::AppendCodePoint(shown, text.Code(i));
    return shown;
}

}  // namespace

std::string UITextUtilities::FindIntersectingWord(Label& label, Vec2 world) {
    const int index = GetCharacterIndexFromPosition(label, label.GetNode()->WorldToLocal(world));
    if (Strings::IsBlank(GetCharFromIndex(label, index))) return {};
    const ShapedText& text = label.GetLayout().Text();
    return GetWordFromCharIndex(ShownText(text, 0, text.Length()), index);
}

int UITextUtilities::GetCharacterIndexFromPosition(Label& label, Vec2 local) {
    const TextLayout& layout = label.GetLayout();
    const int line = GetUnclampedCharacterLineFromPosition(layout, local);
    if (line < 0) return 0;
    if (line >= std::ssize(layout.Lines())) return layout.Text().Length();

    const int end = GetLineEndPosition(layout, line);
    for (int i = GetLineStartPosition(layout, line); i < end; ++i) {
        const TextLayout::Character& character = layout.Characters()[i];
        if (local.x < character.left + character.width / 2) return i;
    }
    return end;
}

int UITextUtilities::GetUnclampedCharacterLineFromPosition(const TextLayout& layout, Vec2 local) {
    // Lines touch one another, so there are no gaps to share out.
    if (local.y > layout.Lines().front().top) return -1;
    return int(
        std::ranges::count_if(layout.Lines(), [&](const auto& line) { return local.y <= line.top - line.height; }));
}

int UITextUtilities::GetLineStartPosition(const TextLayout& layout, int line) {
    return layout.Lines()[std::clamp(line, 0, int(layout.Lines().size()) - 1)].first;
}

int UITextUtilities::GetLineEndPosition(const TextLayout& layout, int line) {
    const int next = std::max(line, 0) + 1;
    return next < std::ssize(layout.Lines()) ? layout.Lines()[next].first - 1 : layout.Text().Length();
}

std::string UITextUtilities::GetCharFromIndex(Label& label, int index) {
    const ShapedText& text = label.GetLayout().Text();
    return index < 0 || index >= text.Length() ? "" : ShownText(text, index, index + 1);
}

std::string UITextUtilities::GetWordFromCharIndex(std::string_view text, int index) {
    const std::u32string characters = Strings::ToUtf32(text);
    const size_t cut = std::min<size_t>(std::max(index, 0), characters.size());
    const size_t before = std::u32string_view(characters).substr(0, cut).find_last_of(U" \n");
    const size_t first = before == std::u32string::npos ? 0 : before;
    std::u32string word = characters.substr(first, characters.find_first_of(U" \n", cut) - first);
    std::erase_if(word, [](char32_t c) { return c == '\n' || c == '\r'; });
    return Strings::FromUtf32(word);
}

std::string UITextUtilities::RemoveHtmlLikeTags(std::string_view text) {
    static const Regex tagOrSpace("<[^>]+>| ");
    return Strings::Trim(tagOrSpace.Replace(text, ""));
}

bool UITextUtilities::hasLinkText(std::string_view text) {
    static const Regex link(R"((^|[\n ])((www|ftp)\.|https?://))", Regex::IgnoreCase);
    return link.IsMatch(RemoveHtmlLikeTags(text));
}
