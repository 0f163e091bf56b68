#include "engine/scene/ScreenLibrary.h"

#include <algorithm>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/io/Paths.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDeepestNesting = 100;

/// Turns offsets, asked for in rising order, into "file:line".
class Locator {
public:
    Locator(std::string_view path, std::string_view text) : m_path(path), m_text(text) {}

    std::string At(size_t offset) {
        for (; m_offset < std::min(offset, m_text.size()); ++m_offset) m_line += m_text[m_offset] == '\n';
        return fmt::format("{}:{}", m_path, m_line);
    }

private:
    std::string_view m_path, m_text;
    size_t m_offset = 0;
    int m_line = 1;
};

ScreenElement Convert(pugi::xml_node source, Locator& locator, int depth) {
    ScreenElement element{.tag = source.name(), .place = locator.At(source.offset_debug())};
    for (const pugi::xml_attribute attribute : source.attributes()) {
        if (element.Find(attribute.name())) element.Fail(fmt::format("{} is given twice", attribute.name()));
        element.attributes.push_back({attribute.name(), attribute.value()});
    }
    for (const pugi::xml_node child : source.children()) {
        if (child.type() != pugi::node_element) {
            element.Fail("text belongs in an attribute");
        } else if (depth >= kDeepestNesting) {
            element.Fail("elements are nested too deeply");
        } else {
            element.children.push_back(Convert(child, locator, depth + 1));
        }
    }
    return element;
}

std::string ReadWhole(const fs::path& path) {
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return std::move(text).str();
}

}  // namespace

const ScreenElement::Attribute* ScreenElement::Find(std::string_view name) const {
    const auto found = std::ranges::find(attributes, name, &Attribute::name);
    return found == attributes.end() ? nullptr : &*found;
}

std::string_view ScreenElement::Value(std::string_view name) const {
    const Attribute* attribute = Find(name);
    return attribute ? std::string_view(attribute->value) : std::string_view();
}

std::optional<ScreenElement::Attribute> ScreenElement::Take(std::string_view name) {
    const auto found = std::ranges::find(attributes, name, &Attribute::name);
    if (found == attributes.end()) return std::nullopt;
    Attribute taken = std::move(*found);
    attributes.erase(found);
    return taken;
}

void ScreenElement::Set(Attribute attribute) {
    Take(attribute.name);
    attributes.push_back(std::move(attribute));
}

void ScreenElement::Fail(std::string_view message) const {
    Log::Error("{}: <{}>: {}", place, tag, message);
}

ScreenLibrary& ScreenLibrary::Get() {
    static ScreenLibrary library;
    return library;
}

ScreenLibrary::ScreenLibrary() {
    const fs::path folder = Paths::Content() / "screens";
    std::vector<fs::path> paths;
    std::error_code missing;
    for (const auto& entry : fs::recursive_directory_iterator(folder, missing)) {
        if (entry.path().extension() == ".xml") paths.push_back(entry.path());
    }
    std::ranges::sort(paths);

    for (const fs::path& path : paths) {
        std::optional<File> file = Parse(path.lexically_relative(folder), ReadWhole(path));
        if (!file) continue;
        if (file->root.tag == "Kit") {
            AddKit(std::move(*file));
        } else if (const auto [other, added] = m_screens.try_emplace(path.stem(), std::move(*file)); !added) {
            file->root.Fail("the file has the same name as " + other->second.path);
        }
    }
}

void ScreenLibrary::AddKit(File file) {
    const File& kit = *m_kits.emplace_back(std::make_unique<File>(std::move(file)));
    for (const auto& [name, element] : kit.templates) {
        if (!m_kitOfTemplate.try_emplace(name, &kit).second) element.Fail("another kit has a template named " + name);
    }
    for (const ScreenElement& palette : kit.root.children) {
        if (palette.tag != "Palette") {
            palette.Fail("a kit holds only templates and palettes");
            continue;
        }
        for (const auto& entry : palette.attributes) {
            const std::optional<Color> color = Color::Parse(entry.value);
            if (!color || !m_palette.try_emplace(entry.name, *color).second) {
                palette.Fail(entry.name + " is not a new colour");
            }
        }
    }
}

std::optional<ScreenLibrary::File> ScreenLibrary::Parse(std::string path, std::string_view xml) {
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
    Locator locator(path, xml);
    if (!result) {
        Log::Error("{}: {}", locator.At(result.offset), result.description());
        return std::nullopt;
    }

    File file{.path = path, .root = Convert(document.document_element(), locator, 0)};
    for (ScreenElement& child : std::exchange(file.root.children, {})) {
        if (child.tag != "Template") {
            file.root.children.push_back(std::move(child));
        } else if (const auto name = child.Take("name"); !name || child.children.size() != 1) {
            child.Fail("a template has a name and one root element");
        } else if (!file.templates.try_emplace(name->value, std::move(child)).second) {
            child.Fail("there are two templates named " + name->value);
        }
    }
    return file;
}

ScreenLibrary::File* ScreenLibrary::FindScreen(std::string_view name) {
    const auto found = m_screens.find(name);
    return found == m_screens.end() ? nullptr : &found->second;
}

std::pair<const ScreenElement*, const ScreenLibrary::File*> ScreenLibrary::FindTemplate(std::string_view name,
                                                                                        const File& from) const {
    if (const auto own = from.templates.find(name); own != from.templates.end()) return {&own->second, &from};
    const auto kit = m_kitOfTemplate.find(name);
    if (kit == m_kitOfTemplate.end()) return {};
    return {&kit->second->templates.find(name)->second, kit->second};
}

std::optional<Color> ScreenLibrary::FindColor(std::string_view name) const {
    const auto found = m_palette.find(name);
    return found == m_palette.end() ? std::nullopt : std::optional(found->second);
}
