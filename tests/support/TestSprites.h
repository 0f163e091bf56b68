#pragma once

#include <string>
#include <vector>

#include "engine/render/SpriteAtlas.h"

/// Registers an atlas of plain white sprites of 40 by 20 units, all on one texture.
inline SpriteAtlasPtr RegisterTestAtlas(const std::string& name, const std::vector<std::string>& spriteNames) {
    const TexturePtr page = Texture::FromPicture(Picture(40, 20, {255, 255, 255}));
    std::vector<SpritePtr> sprites;
    for (const std::string& sprite : spriteNames) sprites.push_back(Sprite::Create(page, {0.5f, 0.5f}, sprite));
    const auto atlas = std::make_shared<SpriteAtlas>(name, sprites);
    SpriteAtlas::Register(atlas);
    return atlas;
}
