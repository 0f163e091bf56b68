#pragma once

#include <initializer_list>
#include <pugixml.hpp>

#include "Build.h"

namespace content {

/// The words of `text`, split at any of `separators`.
std::vector<std::string> Words(std::string_view text, std::string_view separators = " \t\r\n");

/// A parsed source file whose faults are thrown as `SourceError`s with their line.
class XmlFile {
public:
    XmlFile(Build& build, std::string file);

    const std::string& Name() const { return name; }
    const std::string& Text() const { return text; }
    pugi::xml_node Root() const { return document.document_element(); }
    int Line(pugi::xml_node node) const { return LineAt(text, node.offset_debug()); }

    [[noreturn]] void Fail(pugi::xml_node node, std::string_view message) const;
    /// Refuses any attribute that is not among the words of `known`.
    void Allow(pugi::xml_node node, std::string_view known) const;
    /// The numbers in `value`, of which there must be none or one of `counts`.
    std::vector<double> Numbers(pugi::xml_node node, std::string_view value, std::initializer_list<int> counts) const;
    double Number(pugi::xml_node node, const char* attribute, double fallback) const;

private:
    std::string name;
    const std::string& text;
    pugi::xml_document document;
};

}  // namespace content
