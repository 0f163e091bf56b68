#include "game/shell/help/HelpPage.h"

#include "engine/core/Regex.h"
#include "engine/core/Strings.h"

std::vector<HelpData2> ParseHelpPage(std::string_view page) {
    constexpr int kEmptyLine = 35, kFontSize = 20;
    static const Regex tag("<(img|color|linefeed)=(.+)>"), key(R"(\$([\w,]+))"), notKey(R"(,\d+|\W)");

    std::vector<HelpData2> entries;
    for (const std::string& untrimmed : Strings::Split(page, '\n')) {
        const std::string line = Strings::Trim(untrimmed);
        if (line.starts_with("--")) continue;
        if (line.empty()) {
            entries.push_back({eHelp::LINEFEED, {}, kEmptyLine});
        } else if (const auto command = tag.Match(line)) {
            const std::string value = Strings::Trim(command->Groups[2]);
            if (command->Groups[1] == "img") entries.push_back({eHelp::IMG, value});
            if (command->Groups[1] == "linefeed") entries.push_back({eHelp::LINEFEED, {}, Strings::ToInt(value)});
        } else if (const auto text = key.Match(line)) {
            const std::vector<std::string> parts = Strings::Split(text->Value(), ',');
            entries.push_back({eHelp::TXT, notKey.Replace(line, ""),
                               parts.size() > 1 ? Strings::ToInt(parts[1], kFontSize) : kFontSize});
        }
    }
    return entries;
}
