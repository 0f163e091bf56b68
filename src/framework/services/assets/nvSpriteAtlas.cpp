#include "framework/services/assets/nvSpriteAtlas.h"

namespace {

// An atlas hands out the same sprite every time, so there is nothing to cache.
SpritePtr FindIn(const std::vector<SpriteAtlasPtr>& atlases, std::string_view name) {
    for (const SpriteAtlasPtr& atlas : atlases) {
        if (SpritePtr sprite = atlas ? atlas->GetSprite(name) : nullptr) return sprite;
    }
    return nullptr;
}

template <class T>
void DescribeSettings(Schema<T>& schema) {
    schema.Field("AtlasList", &T::AtlasList).Field("EmptySpriteName", &T::EmptySpriteName);
}

}  // namespace

void nvSpriteAtlas::AddAtlas(std::span<const SpriteAtlasPtr> atlases) {
    AtlasList.insert(AtlasList.end(), atlases.begin(), atlases.end());
}

SpritePtr nvSpriteAtlas::GetSprite(std::string_view name, bool nullWhenMissing) const {
    const SpritePtr sprite = FindIn(AtlasList, name);
    return sprite || nullWhenMissing ? sprite : m_sprEmpty;
}

REGISTER_COMPONENT(nvSpriteAtlasMng, Component);

void nvSpriteAtlasMng::Describe(Schema<nvSpriteAtlasMng>& schema) {
    schema.Field("m_listAtals", &nvSpriteAtlasMng::AtlasList);
}

void nvSpriteAtlasSO::Describe(Schema<nvSpriteAtlasSO>& schema) {
    DescribeSettings(schema);
}

SpritePtr nvSpriteAtlasSO::GetSprite(std::string_view name, bool nullWhenMissing) const {
    const SpritePtr sprite = FindIn(AtlasList, name);
    return sprite || nullWhenMissing ? sprite : FindIn(AtlasList, EmptySpriteName);
}

REGISTER_COMPONENT(nvSpriteAtlasList, Component);

void nvSpriteAtlasList::Describe(Schema<nvSpriteAtlasList>& schema) {
    DescribeSettings(schema);
}
