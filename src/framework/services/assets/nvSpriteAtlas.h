#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/render/Graphic.h"

/// Finds sprites by name in a list of atlases, the earliest added first, and has a fallback for names that none holds.
class nvSpriteAtlas {
public:
    nvSpriteAtlas() = default;
    explicit nvSpriteAtlas(SpriteAtlasPtr atlas) : AtlasList{std::move(atlas)} {}
    explicit nvSpriteAtlas(std::vector<SpriteAtlasPtr> atlases) : AtlasList(std::move(atlases)) {}

    void AddAtlas(SpriteAtlasPtr atlas) { AtlasList.push_back(std::move(atlas)); }
    void AddAtlas(std::span<const SpriteAtlasPtr> atlases);

    SpritePtr GetSprite(std::string_view name, bool nullWhenMissing = false) const;
    bool IsSprite(std::string_view name) const { return GetSprite(name, true) != nullptr; }

    /// A name that no atlas holds leaves the fallback as it was.
    void SetEmptySprite(std::string_view name) { m_sprEmpty = GetSprite(name); }
    void SetDebugSprite(std::string_view name) { SetEmptySprite(name); }

    std::vector<SpriteAtlasPtr> AtlasList;

private:
    SpritePtr m_sprEmpty;
};

/// The same as a component: `<nvSpriteAtlasMng m_listAtals="pieces, icons"/>`.
class nvSpriteAtlasMng : public Component, public nvSpriteAtlas {
public:
    static void Describe(Schema<nvSpriteAtlasMng>& schema);

    /// For one that is made in code: gives it its first atlases, if any.
    void Init(std::span<const SpriteAtlasPtr> atlases = {}) { AddAtlas(atlases); }
};

/// A list of atlases and the name of their fallback, as settings: a record that a screen file fills.
class nvSpriteAtlasSO {
public:
    static void Describe(Schema<nvSpriteAtlasSO>& schema);

    SpritePtr GetSprite(std::string_view name, bool nullWhenMissing = false) const;
    bool IsSprite(std::string_view name) const { return GetSprite(name, true) != nullptr; }

    std::vector<SpriteAtlasPtr> AtlasList;
    std::string EmptySpriteName = "icon_no";
};

/// Those settings as a component.
class nvSpriteAtlasList : public Component, public nvSpriteAtlasSO {
public:
    static void Describe(Schema<nvSpriteAtlasList>& schema);
};
