#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "TableSet.h"

// What the three table formats share. A malformed text throws std::invalid_argument, which `ForEachLine` reports.
namespace content {

/// Calls `read` with each trimmed line that is neither blank nor a comment.
void ForEachLine(const std::string& file, std::string_view text, std::vector<TableFault>& faults,
                 const std::function<void(const Place&, const std::string&)>& read);

std::vector<std::string> SplitWords(std::string_view text);
/// Cuts at "|" and trims. "\|" is a bar and "\n" a line break.
std::vector<std::string> SplitCells(std::string_view line);
int WholeNumber(std::string_view text);

/// A number or a truth value when the text is written as one, else the text. "007" stays a text.
Json PlainValue(const std::string& text);
/// The value of a cell in a column of the type "" (plain), "text", "number", "items" or "json".
Json TypedValue(const std::string& text, std::string_view type);

/// A "!check COLUMN KINDS [as PATTERN] [except NAMES]" line.
class Check {
public:
    explicit Check(const std::vector<std::string>& words);

    const std::string& Column() const { return column; }
    /// Adds a reference for the value, or for each id of an item list.
    void Collect(const Json& value, const Place& place, const std::string& row, std::vector<Reference>& into) const;

private:
    bool IsExempt(std::string_view name) const;

    std::string column, pattern = "{}";
    std::vector<std::string> kinds, exceptions;
};

}  // namespace content
