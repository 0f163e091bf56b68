#include "XmlFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace content {

std::vector<std::string> Words(std::string_view text, std::string_view separators) {
    std::vector<std::string> words;
    for (std::size_t end = 0, start; (start = text.find_first_not_of(separators, end)) != text.npos;) {
        end = text.find_first_of(separators, start);
        words.emplace_back(text.substr(start, end - start));
    }
    return words;
}

XmlFile::XmlFile(Build& build, std::string file) : name(std::move(file)), text(build.Read(name)) {
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
    if (!result) throw SourceError(name, LineAt(text, result.offset), result.description());
}

void XmlFile::Fail(pugi::xml_node node, std::string_view message) const {
    throw SourceError(name, Line(node), message);
}

void XmlFile::Allow(pugi::xml_node node, std::string_view known) const {
    const std::vector<std::string> names = Words(known);
    for (const pugi::xml_attribute attribute : node.attributes())
        if (std::ranges::find(names, attribute.name()) == names.end())
            Fail(node, fmt::format("<{}> has no attribute \"{}\"", node.name(), attribute.name()));
}

std::vector<double> XmlFile::Numbers(pugi::xml_node node, std::string_view value,
                                     std::initializer_list<int> counts) const {
    std::vector<double> numbers;
    for (const std::string& word : Words(value, " ,")) {
        char* end = nullptr;
        numbers.push_back(std::strtod(word.c_str(), &end));
        if (*end != '\0' || !std::isfinite(numbers.back())) Fail(node, fmt::format("\"{}\" is not a number", word));
    }
    if (!numbers.empty() && std::ranges::find(counts, std::ssize(numbers)) == counts.end())
        Fail(node, fmt::format("expected {} numbers in \"{}\"", fmt::join(counts, " or "), value));
    return numbers;
}

double XmlFile::Number(pugi::xml_node node, const char* attribute, double fallback) const {
    const std::vector<double> numbers = Numbers(node, node.attribute(attribute).value(), {1});
    return numbers.empty() ? fallback : numbers[0];
}

}  // namespace content
