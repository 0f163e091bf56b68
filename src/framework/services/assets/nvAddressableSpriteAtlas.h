#pragma once

#include <string>

#include "engine/render/SpriteAtlas.h"
#include "framework/services/assets/nvAssetCallback.h"

/// The stage's shared cache of atlases loaded by path, and of the sprites taken from them. What cannot be found is
/// answered with a placeholder, which callers test for.
class nvAddressableSpriteAtlas {
public:
    static constexpr int NO_SPRITE_SIZE = 4;
    static constexpr std::string_view NO_SPRITE_NAME = "no_sprite";

    nvAddressableSpriteAtlas() = delete;

    /// Answers at once when the atlas is cached. An atlas that fails to load is tried again by the next request.
    static void LoadSprite(Object* owner, const std::string& atlasPath, const std::string& spriteName,
                           nvAssetCallback<Sprite> callback);
    static SpritePtr ExtractAndCacheSprite(const SpriteAtlas& atlas, const std::string& atlasPath,
                                           const std::string& spriteName);

    static SpritePtr GetNoSprite();
    static bool IsNoSprite(const SpritePtr& sprite);

    static void ReleaseAtlas(const std::string& atlasPath);
    /// Also drops the waiting requests, unanswered, and forgets the placeholder.
    static void ReleaseAll();
};
