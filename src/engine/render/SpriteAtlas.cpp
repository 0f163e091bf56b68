#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"

namespace {

Vec2 ReadPair(const Json& pair, int first = 0) {
    return {pair[first].AsFloat(), pair[first + 1].AsFloat()};
}

SpritePtr ReadSprite(const std::string& name, const Json& entry, const TexturePtr& page) {
    const Vec2 perPixel{1.f / page->Width(), 1.f / page->Height()};
    const Vec2 topLeft = ReadPair(entry["rect"]) * perPixel;
    const Vec2 bottomRight = topLeft + ReadPair(entry["rect"], 2) * perPixel;
    const Json& border = entry["border"];
    std::vector<float> hull;
    if (const Json& sides = entry["hull"]; sides.Count() == 8) {
        for (int side = 0; side < 8; ++side) hull.push_back(sides[side].AsFloat());
    }
    const auto box = [&](const char* key) {
        std::vector<float> sides;
        if (const Json& read = entry[key]; read.Count() == 4) {
            for (int side = 0; side < 4; ++side) sides.push_back(read[side].AsFloat());
        }
        return sides;
    };
    return std::make_shared<Sprite>(Sprite{
        .name = name,
        .texture = page,
        .uvBottomLeft = {topLeft.x, bottomRight.y},
        .uvTopRight = {bottomRight.x, topLeft.y},
        .size = ReadPair(entry["size"]),
        .pivot = {entry["pivot"][0].AsFloat(0.5f), entry["pivot"][1].AsFloat(0.5f)},
        .border = {border[0].AsFloat(), border[1].AsFloat(), border[2].AsFloat(), border[3].AsFloat()},
        .opaque = entry["opaque"].AsBool(),
        .hull = std::move(hull),
        .notch = box("notch"),
        .solid = box("solid"),
    });
}

/// `pages` holds the pages read so far, since atlases that are drawn together share theirs.
SpriteAtlasPtr ReadAtlas(const std::filesystem::path& file, std::map<std::filesystem::path, TexturePtr>& pages) {
    const Json index = Json::Parse(Files::Read(file).value_or(""));
    if (!index.IsObject()) Log::Error("The atlas {} is damaged", file.string());

    std::vector<TexturePtr> own;
    for (const std::string& page : index["pages"].AsStrings()) {
        TexturePtr& texture = pages[file.parent_path() / page];
        if (!texture) texture = Texture::FromFile(file.parent_path() / page);
        own.push_back(texture);
    }
    std::vector<SpritePtr> sprites;
    for (const auto& [name, entry] : index["sprites"].Members()) {
        if (const std::size_t page = entry["page"].AsInt(); page < own.size()) {
            sprites.push_back(ReadSprite(name, entry, own[page]));
        } else {
            Log::Error("The atlas {} has no page for the sprite {}", file.string(), name);
        }
    }
    return std::make_shared<SpriteAtlas>(file.stem().string(), sprites);
}

struct Library {
    using AtlasMap = std::map<std::string, SpriteAtlasPtr, std::less<>>;

    static void Add(const SpriteAtlasPtr& atlas, AtlasMap& atlases, SpriteAtlas::SpriteMap& sprites) {
        atlases[atlas->Name()] = atlas;
        for (const auto& [name, sprite] : atlas->Sprites()) sprites[name] = sprite;
    }

    std::filesystem::path content;
    AtlasMap atlases;
    SpriteAtlas::SpriteMap sprites;
    // Those registered, found before the packaged ones of the same names.
    AtlasMap registeredAtlases;
    SpriteAtlas::SpriteMap registeredSprites;
    std::uint64_t changes = 0;
};

Library& CurrentLibrary() {
    // Never destroyed: by then the graphics driver that holds the pages may be gone.
    static Library& library = *new Library;
    if (library.content.native() != Paths::Content().native()) {
        library = {.content = Paths::Content(), .changes = library.changes + 1};
        std::map<std::filesystem::path, TexturePtr> pages;
        for (const auto& file : Files::List(library.content / "atlases", ".json"))
            Library::Add(ReadAtlas(file, pages), library.atlases, library.sprites);
    }
    return library;
}

template <class Map>
typename Map::mapped_type FindOrNull(const Map& map, std::string_view name) {
    const auto found = map.find(name);
    return found == map.end() ? nullptr : found->second;
}

template <class Map>
typename Map::mapped_type FindOrNull(const Map& registered, const Map& packaged, std::string_view name) {
    auto found = FindOrNull(registered, name);
    return found ? found : FindOrNull(packaged, name);
}

}  // namespace

SpritePtr Sprite::Find(std::string_view name) {
    const Library& library = CurrentLibrary();
    return FindOrNull(library.registeredSprites, library.sprites, name);
}

SpritePtr Sprite::Create(TexturePtr texture, Vec2 pivot, std::string name) {
    const Vec2 size{static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return std::make_shared<Sprite>(
        Sprite{.name = std::move(name), .texture = std::move(texture), .size = size, .pivot = pivot});
}

Sprite::Outline Sprite::HullOutline() const {
    Outline outline;
    if (hull.size() != 8) return outline;
    const std::vector<float>& sides = hull;
    outline.corners[0] = {sides[0], sides[1]};
    outline.corners[1] = {sides[2], sides[1]};
    outline.corners[2] = {sides[2], sides[3]};
    outline.corners[3] = {sides[0], sides[3]};
    outline.count = 4;
    // Each diagonal keeps what lies where `a * x + b * y` is at least `least`, and adds a corner at most.
    const std::array<std::array<float, 3>, 4> cuts{
        {{1, 1, sides[4]}, {-1, -1, -sides[5]}, {1, -1, sides[6]}, {-1, 1, -sides[7]}}};
    for (const auto& [a, b, least] : cuts) {
        Outline kept;
        const auto over = [&](Vec2 at) { return a * at.x + b * at.y - least; };
        for (int i = 0; i < outline.count; ++i) {
            const Vec2 from = outline.corners[i], to = outline.corners[(i + 1) % outline.count];
            const float start = over(from), end = over(to);
            if (start >= 0) kept.corners[kept.count++] = from;
            if ((start >= 0) != (end >= 0)) kept.corners[kept.count++] = from + (to - from) * (start / (start - end));
        }
        outline = kept;
        if (outline.count < 3) return {};
    }
    return outline;
}

SpriteAtlas::SpriteAtlas(std::string name, const std::vector<SpritePtr>& sprites) : m_name(std::move(name)) {
    for (const SpritePtr& sprite : sprites) m_sprites[sprite->name] = sprite;
    for (const auto& [spriteName, sprite] : m_sprites) {
        Texture* page = sprite->texture.get();
        if (page && std::ranges::find(m_pages, page) == m_pages.end()) m_pages.push_back(page);
    }
}

SpriteAtlasPtr SpriteAtlas::Find(std::string_view name) {
    const Library& library = CurrentLibrary();
    return FindOrNull(library.registeredAtlases, library.atlases, name);
}

void SpriteAtlas::Register(const SpriteAtlasPtr& atlas) {
    Library& library = CurrentLibrary();
    Library::Add(atlas, library.registeredAtlases, library.registeredSprites);
    ++library.changes;
}

void SpriteAtlas::ForgetRegistered() {
    Library& library = CurrentLibrary();
    library.registeredAtlases.clear();
    library.registeredSprites.clear();
    ++library.changes;
}

std::uint64_t SpriteAtlas::Changes() {
    return CurrentLibrary().changes;
}

SpritePtr SpriteAtlas::GetSprite(std::string_view name) const {
    return FindOrNull(m_sprites, name);
}

void SpriteAtlas::Unload(bool forAnother) const {
    for (Texture* page : m_pages) page->Unload(forAnother);
}

std::int64_t SpriteAtlas::DeviceBytes(bool smallerCopies) const {
    std::int64_t bytes = 0;
    for (const Texture* page : m_pages) bytes += page->DeviceBytes(smallerCopies);
    return bytes;
}
