#include "Catalogue.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace content {
namespace {

constexpr double DefaultRecipeSize = 96;
constexpr double MaxPixels = 4000;
constexpr std::size_t MaxNesting = 12;

std::vector<double> Numbers(const SpriteSource& sprite, std::string_view value, std::initializer_list<int> counts) {
    return sprite.file->Numbers(sprite.node, value, counts);
}

void ReadSvgSize(SpriteSource& sprite) {
    const auto length = [&](const char* attribute) {
        std::string_view value = sprite.Setting(attribute);
        if (value.ends_with("px")) value.remove_suffix(2);
        return Numbers(sprite, value, {1});
    };
    const auto box = Numbers(sprite, sprite.Setting("viewBox"), {4}), width = length("width"),
               height = length("height");
    sprite.width = !width.empty() ? width[0] : !box.empty() ? box[2] : 0;
    sprite.height = !height.empty() ? height[0] : !box.empty() ? box[3] : 0;
    if (sprite.Setting("data-pivot") == "origin")
        sprite.pivot = box.empty() ? std::array{0.0, 1.0} : std::array{-box[0] / box[2], 1 + box[1] / box[3]};
}

void ReadGeometry(SpriteSource& sprite) {
    const bool recipe = sprite.IsRecipe();
    if (recipe) {
        const auto size = Numbers(sprite, sprite.Setting("size"), {1, 2});
        sprite.width = size.empty() ? DefaultRecipeSize : size.front();
        sprite.height = size.empty() ? DefaultRecipeSize : size.back();
    } else {
        ReadSvgSize(sprite);
    }

    if (const auto pivot = sprite.Setting(recipe ? "pivot" : "data-pivot"); pivot != "origin")
        std::ranges::copy(Numbers(sprite, pivot, {2}), sprite.pivot.begin());
    const auto border = Numbers(sprite, sprite.Setting(recipe ? "border" : "data-border"), {1, 4});
    for (std::size_t side = 0; side < 4 && !border.empty(); ++side) sprite.border[side] = border[side % border.size()];
    sprite.inBlocks = sprite.Setting(recipe ? "blocks" : "data-blocks") == "true";
    sprite.plain = sprite.Setting(recipe ? "plain" : "data-plain") == "true";
    for (const double factor : Numbers(sprite, sprite.Setting(recipe ? "resolution" : "data-scale"), {1}))
        sprite.pixelsPerUnit *= factor;

    if (sprite.width <= 0 || sprite.height <= 0 || sprite.pixelsPerUnit <= 0)
        sprite.file->Fail(sprite.node, "a sprite needs a width and a height");
    if (std::max(sprite.width, sprite.height) * sprite.pixelsPerUnit > MaxPixels)
        sprite.file->Fail(sprite.node, "too large for an atlas page: lower its resolution");
    if (sprite.border[0] + sprite.border[2] > sprite.width || sprite.border[1] + sprite.border[3] > sprite.height)
        sprite.file->Fail(sprite.node, "the borders are wider than the sprite");
}

/// Every word of `text` that follows one of the ways of naming another sprite.
std::vector<std::string> BorrowedNames(const std::string& text) {
    std::vector<std::string> names;
    for (const std::string_view marker : {"sprite:", "sprite=\"", "sprite='", "badge=\"", "badge='"})
        for (std::size_t at = 0; (at = text.find(marker, at)) != text.npos;) {
            at += marker.size();
            names.push_back(text.substr(at, text.find_first_of("\"'; \n", at) - at));
        }
    return names;
}

}  // namespace

std::string_view SpriteSource::Setting(const char* attribute) const {
    if (const auto own = node.attribute(attribute)) return own.value();
    for (auto copied = lineage.rbegin(); copied != lineage.rend(); ++copied)
        if (const auto inherited = copied->attribute(attribute)) return inherited.value();
    const bool rootGivesIt = IsRecipe() || std::string_view(attribute).starts_with("data-");
    return rootGivesIt ? file->Root().attribute(attribute).value() : "";
}

Catalogue::Catalogue(Build& build) {
    for (const std::string& name : build.Files("art"))
        if ((name.ends_with(".svg") || name.ends_with(".xml")) && name != PageSetsFile)
            build.Guarded(name, [&] { ReadFile(build, files.emplace_back(build, name)); });
}

void Catalogue::ReadFile(Build& build, const XmlFile& file) {
    const std::vector<std::string> path = Words(file.Name(), "/");
    if (path.size() < 3) file.Fail({}, "art belongs in the folder of an atlas");
    SpriteSource sprite;
    sprite.atlas = path[1];
    sprite.file = &file;
    sprite.node = file.Root();

    if (sprite.IsRecipe()) {
        for (const pugi::xml_node node : file.Root().children())
            build.Guarded(file.Name(), [&] {
                if (node.name() != std::string_view("sprite")) file.Fail(node, "expected <sprite>");
                sprite.node = node;
                sprite.name = node.attribute("name").value();
                Add(sprite);
            });
    } else if (file.Root().child("symbol")) {
        for (const pugi::xml_node node : file.Root().children("symbol")) {
            sprite.node = node;
            build.Guarded(file.Name(), [&] { AddSymbol(sprite); });
        }
    } else {
        sprite.name = std::filesystem::path(file.Name()).stem().string();
        Add(sprite);
    }
}

void Catalogue::AddSymbol(SpriteSource sprite) {
    const XmlFile& file = *sprite.file;
    const std::string id = sprite.node.attribute("id").value();
    if (id.starts_with('_')) return;

    sprite.lineage = {sprite.node};
    while (const auto href = sprite.lineage.front().attribute("href")) {
        const char* target = href.value() + (*href.value() == '#');
        const pugi::xml_node copied = file.Root().find_child_by_attribute("symbol", "id", target);
        if (!copied) file.Fail(sprite.lineage.front(), fmt::format("no symbol \"{}\" in this file", target));
        if (sprite.lineage.size() > MaxNesting) file.Fail(sprite.node, "the symbol is a copy of itself");
        sprite.lineage.insert(sprite.lineage.begin(), copied);
    }

    for (const std::string& name : Words(sprite.Setting("data-parts"))) {
        SpriteSource part = sprite;
        part.name = id + '_' + name;
        part.lineage = {file.Root().find_child_by_attribute("symbol", "id", ('_' + name).c_str()), sprite.node};
        if (!part.lineage.front()) file.Fail(sprite.node, fmt::format("no symbol \"_{}\" in this file", name));
        Add(part);
    }

    const pugi::xml_attribute variants = sprite.node.attribute("data-variants");
    sprite.name = id;
    if (!variants) Add(sprite);
    for (const std::string& variant : Words(variants.value(), ";")) {
        const std::vector<std::string> words = Words(variant);
        if (words.empty()) continue;
        sprite.name = id + '_' + words[0];
        sprite.variantColors = variant.substr(variant.find(words[0]) + words[0].size());
        Add(sprite);
    }
}

void Catalogue::Add(SpriteSource sprite) {
    if (sprite.name.empty()) sprite.file->Fail(sprite.node, "the sprite has no name");
    ReadGeometry(sprite);
    const auto [entry, added] = sprites.emplace(sprite.name, sprite);
    if (const SpriteSource& other = entry->second; !added)
        sprite.file->Fail(sprite.node, fmt::format("sprite \"{}\" is already defined at content/{}:{}", sprite.name,
                                                   other.file->Name(), other.file->Line(other.node)));
}

const SpriteSource& Catalogue::Find(const std::string& name) const {
    const auto found = sprites.find(name);
    if (found == sprites.end()) throw std::invalid_argument(fmt::format("no sprite \"{}\"", name));
    return found->second;
}

std::vector<std::string> Catalogue::FilesBehind(const std::vector<const SpriteSource*>& wanted) const {
    std::set<std::string> seen;
    for (std::vector<const SpriteSource*> open = wanted; !open.empty();) {
        const XmlFile& file = *open.back()->file;
        open.pop_back();
        if (!seen.insert(file.Name()).second) continue;
        for (const std::string& name : BorrowedNames(file.Text()))
            if (const auto found = sprites.find(name); found != sprites.end()) open.push_back(&found->second);
    }
    return {seen.begin(), seen.end()};
}

Picture Catalogue::Draw(const SpriteSource& sprite, double pixelsPerUnit) const {
    thread_local std::size_t depth = 0;
    struct Nesting {
        Nesting() { ++depth; }
        ~Nesting() { --depth; }
    } nesting;
    if (depth > MaxNesting) sprite.file->Fail(sprite.node, "the sprite contains itself");

    try {
        const Picture picture(std::lround(sprite.width * pixelsPerUnit), std::lround(sprite.height * pixelsPerUnit));
        (sprite.IsRecipe() ? DrawRecipe : DrawSvg)(*this, sprite, picture);
        return picture;
    } catch (const std::invalid_argument& error) {
        sprite.file->Fail(sprite.node, fmt::format("{}: {}", sprite.name, error.what()));
    }
}

Picture Catalogue::DrawWithin(const std::string& name, double width, double height) const {
    const SpriteSource& sprite = Find(name);
    return Draw(sprite, std::min(width / sprite.width, height / sprite.height));
}

}  // namespace content
