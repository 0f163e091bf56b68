#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

/// One element of a screen file. Ids live in scopes: a file is one, and so is each use of a template.
struct ScreenElement {
    struct Attribute {
        std::string name, value;
        int scope = 0;  // Where the value's references are looked up.
    };
    struct Id {
        int scope;
        std::string name;
    };

    const Attribute* Find(std::string_view name) const;
    /// Empty if absent.
    std::string_view Value(std::string_view name) const;
    std::optional<Attribute> Take(std::string_view name);
    void Set(Attribute attribute);
    void Fail(std::string_view message) const;

    std::string tag;
    std::string place;  // "file:line"
    std::vector<Attribute> attributes;
    std::vector<ScreenElement> children;

    // Known once templates are expanded.
    std::vector<Id> ids;
    std::vector<int> innerScopes;
    bool makesNode = false;
};

/// The parsed screen files, their templates and the palette, read once. Private to the scene.
class ScreenLibrary {
public:
    struct File {
        std::string path;  // Under content/screens.
        ScreenElement root;
        std::map<std::string, ScreenElement, std::less<>> templates;
        std::optional<ScreenElement> expanded;
    };

    static ScreenLibrary& Get();
    /// Logs why, if the text is not XML.
    static std::optional<File> Parse(std::string path, std::string_view xml);

    File* FindScreen(std::string_view name);
    /// Gives the template and the file that holds it; `from`'s own templates come before the kit's.
    std::pair<const ScreenElement*, const File*> FindTemplate(std::string_view name, const File& from) const;
    std::optional<Color> FindColor(std::string_view name) const;
    const std::map<std::string, File, std::less<>>& Screens() const { return m_screens; }

private:
    ScreenLibrary();
    void AddKit(File file);

    std::map<std::string, File, std::less<>> m_screens;
    std::vector<std::unique_ptr<File>> m_kits;
    std::map<std::string, const File*, std::less<>> m_kitOfTemplate;
    std::map<std::string, Color, std::less<>> m_palette;
};

/// Replaces the templates, includes and repeats of a file by plain nodes and components.
std::optional<ScreenElement> ExpandScreen(const ScreenLibrary::File& file);
bool IsNodeAttribute(std::string_view name);
