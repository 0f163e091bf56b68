#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class eHelp { IMG, LINEFEED, TXT };

/// One entry of the help page.
struct HelpData2 {
    bool operator==(const HelpData2&) const = default;

    eHelp id = eHelp::TXT;
    /// A text key, or sprite names parted by commas.
    std::string name;
    /// The height of a line feed, or a text's font size.
    int size = 0;
};

/// Reads a page of lines such as "$KEY,24", "<img=a,b>" and "<linefeed=40>". An empty line is a line feed, and "--"
/// starts a comment.
std::vector<HelpData2> ParseHelpPage(std::string_view page);
