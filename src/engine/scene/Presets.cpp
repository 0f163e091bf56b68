#include "engine/scene/Presets.h"

#include <algorithm>
#include <list>
#include <map>
#include <pugixml.hpp>
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/scene/Stage.h"

namespace {

/// A preset stands on no node, so it can refer to none.
class NoNodes final : public FieldContext {
    Component& Owner() const override { throw std::invalid_argument("a preset has no component"); }
    std::vector<Node*> Resolve(std::string_view) const override {
        throw std::invalid_argument("a preset cannot refer to a node");
    }
};

struct PresetFile {
    void Report(std::ptrdiff_t offset, std::string_view problem) const {
        const auto before = std::string_view(Text).substr(0, static_cast<size_t>(offset));
        Log::Error("presets/{}:{}: {}", Name, 1 + std::ranges::count(before, '\n'), problem);
    }

    std::string Name;
    std::string Text;
    pugi::xml_document Document;
};

void SetField(void* object, const TypeDescription& description, std::string_view name, std::string_view text) {
    const FieldDescription* field = description.FindField(name);
    if (!field || !field->access->parse) throw std::invalid_argument(fmt::format("unknown field \"{}\"", name));
    field->access->parse(static_cast<char*>(object) + field->offset, text, NoNodes());
}

void Fill(void* object, const TypeDescription& description, pugi::xml_node element, const PresetFile& file) {
    for (const pugi::xml_attribute attribute : element.attributes()) {
        const std::string_view name = attribute.name();
        try {
            if (name != "name" && name != "like") SetField(object, description, name, attribute.value());
        } catch (const std::invalid_argument& fault) {
            file.Report(element.offset_debug(), fault.what());
        }
    }
    for (const pugi::xml_node child : element.children()) {
        const FieldDescription* field = description.FindField(child.name());
        if (field && field->access->addRecord)
            Fill(field->access->addRecord(static_cast<char*>(object) + field->offset), field->access->record(), child,
                 file);
        else
            file.Report(child.offset_debug(), fmt::format("unknown record <{}>", child.name()));
    }
}

class PresetStore : public StageSystem {
public:
    struct Entry {
        pugi::xml_node Element;
        const PresetFile* File = nullptr;
        const Entry* Model = nullptr;
        std::shared_ptr<void> Made;
    };

    PresetStore() {
        for (const auto& path : Files::List(Paths::Content() / "presets", ".xml", Files::Depth::Tree)) Index(path);
    }

    Entry* Find(const std::string& type, std::string_view name) {
        const auto found = m_entries.find({type, std::string(name)});
        return found == m_entries.end() ? nullptr : &found->second;
    }

private:
    void Index(const std::filesystem::path& path) {
        PresetFile& file = m_files.emplace_back();
        file.Name = path.filename().string();
        file.Text = Files::Read(path).value_or("");
        if (const auto result = file.Document.load_string(file.Text.c_str()); !result)
            return file.Report(result.offset, result.description());

        for (const pugi::xml_node element : file.Document.document_element().children()) {
            const auto like = element.attribute("like");
            const Entry entry{element, &file, like ? Find(element.name(), like.value()) : nullptr};
            if (like && !entry.Model) file.Report(element.offset_debug(), "\"like\" names no earlier preset");
            if (!m_entries.try_emplace({element.name(), element.attribute("name").value()}, entry).second)
                file.Report(element.offset_debug(), "another preset has this name");
        }
    }

    std::list<PresetFile> m_files;
    std::map<std::pair<std::string, std::string>, Entry> m_entries;
};

void Fill(void* object, const TypeDescription& description, const PresetStore::Entry& entry) {
    if (entry.Model) Fill(object, description, *entry.Model);
    Fill(object, description, entry.Element, *entry.File);
}

}  // namespace

std::shared_ptr<void> Presets::Find(const std::string& type, std::string_view name, const TypeDescription& description,
                                    std::shared_ptr<void> (*make)(std::string_view)) {
    PresetStore::Entry* entry = Stage::System<PresetStore>().Find(type, name);
    if (!entry) return nullptr;
    if (!entry->Made) {
        entry->Made = make(name);
        Fill(entry->Made.get(), description, *entry);
    }
    return entry->Made;
}
