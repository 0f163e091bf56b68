#include "Cells.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Strings.h"

namespace content {
namespace {

bool LooksLikeNumber(std::string_view text) {
    if (text.starts_with('-')) text.remove_prefix(1);
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string_view::npos) return false;
    if (text.front() == '.' || text.back() == '.' || std::ranges::count(text, '.') > 1) return false;
    return text.size() == 1 || text[0] != '0' || text[1] == '.';
}

/// "gold x100 %30 :UIE" is ["gold", 100, 30, "UIE"].
Json ItemRow(const std::string& text) {
    const auto words = SplitWords(text);
    if (words.empty()) throw std::invalid_argument("an item list has an empty entry");
    int count = 1, rate = 0;
    Json attribute;
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string value = words[i].substr(1);
        switch (words[i][0]) {
            case 'x': count = WholeNumber(value); break;
            case '%': rate = WholeNumber(value); break;
            case ':': attribute = PlainValue(value); break;
            default: throw std::invalid_argument("'" + text + "' is not ID [xCOUNT] [%RATE] [:ATTRIBUTE]");
        }
    }
    Json row = Json::Array({words[0], count});
    if (rate != 0 || !attribute.IsNull()) row.Add(rate);
    if (!attribute.IsNull()) row.Add(attribute);
    return row;
}

}  // namespace

void ForEachLine(const std::string& file, std::string_view text, std::vector<TableFault>& faults,
                 const std::function<void(const Place&, const std::string&)>& read) {
    Place place{file, 0};
    for (const std::string& raw : Strings::Split(text, '\n')) {
        ++place.line;
        const std::string line = Strings::Trim(raw);
        if (line.empty() || line.starts_with('#')) continue;
        try {
            read(place, line);
        } catch (const std::invalid_argument& fault) {
            faults.push_back({place, fault.what()});
        }
    }
}

std::vector<std::string> SplitWords(std::string_view text) {
    return Strings::SplitAny(text, " \t", Strings::Empties::Drop);
}

std::vector<std::string> SplitCells(std::string_view line) {
    std::vector<std::string> cells(1);
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '|') {
            cells.emplace_back();
        } else if (line.substr(i, 2) == "\\|" || line.substr(i, 2) == "\\n") {
            cells.back() += line[++i] == 'n' ? '\n' : '|';
        } else {
            cells.back() += line[i];
        }
    }
    for (std::string& cell : cells) cell = Strings::Trim(cell);
    return cells;
}

int WholeNumber(std::string_view text) {
    if (const auto number = Strings::ParseInt(text)) return *number;
    throw std::invalid_argument("'" + std::string(text) + "' is not a whole number");
}

Json PlainValue(const std::string& text) {
    if (text == "true" || text == "false") return text == "true";
    if (!LooksLikeNumber(text)) return text;
    if (Strings::Contains(text, '.')) return Strings::ToDouble(text);
    const auto number = Strings::ParseLong(text);
    return number ? Json(*number) : Json(text);
}

Json TypedValue(const std::string& text, std::string_view type) {
    if (type.empty()) return PlainValue(text);
    if (type == "text") return text;
    if (type == "number") {
        if (!text.empty() && !LooksLikeNumber(text)) throw std::invalid_argument("'" + text + "' is not a number");
        return PlainValue(text);
    }
    if (type == "items") {
        Json items = Json::Array();
        if (!text.empty())
            for (const std::string& entry : Strings::Split(text, ',')) items.Add(ItemRow(entry));
        return items;
    }
    if (type != "json") throw std::invalid_argument("no column type '" + std::string(type) + "'");
    if (text.empty()) return text;
    std::string error;
    if (const auto value = Json::TryParse(text, &error)) return *value;
    throw std::invalid_argument(error);
}

Check::Check(const std::vector<std::string>& words) {
    const std::invalid_argument malformed("expected !check COLUMN KINDS [as PATTERN] [except NAMES]");
    if (words.size() < 3) throw malformed;
    column = words[1];
    kinds = Strings::Split(words[2], ',', Strings::Empties::Drop);
    auto next = words.begin() + 3;
    if (words.end() - next >= 2 && *next == "as") {
        pattern = next[1];
        next += 2;
    }
    if (next == words.end()) return;
    if (*next != "except") throw malformed;
    exceptions.assign(next + 1, words.end());
}

bool Check::IsExempt(std::string_view name) const {
    return std::ranges::any_of(exceptions, [&](std::string_view exception) {
        if (exception.ends_with('*')) return name.starts_with(exception.substr(0, exception.size() - 1));
        return exception.starts_with('*') ? name.ends_with(exception.substr(1)) : name == exception;
    });
}

void Check::Collect(const Json& value, const Place& place, const std::string& row, std::vector<Reference>& into) const {
    for (const Json& item : value.Items()) Collect(item.IsArray() ? item[0] : item, place, row, into);
    const std::string name = value.AsString();
    if (name.empty() || IsExempt(name)) return;
    into.push_back({place, row, column, Strings::Replace(pattern, "{}", name), kinds});
}

}  // namespace content
