#include "framework/services/assets/nvAddressableSpriteAtlas.h"

#include <map>
#include <vector>

#include "engine/io/Assets.h"
#include "engine/scene/Stage.h"

namespace {

struct Request {
    void Answer(const SpritePtr& sprite, bool fromCache) const {
        if (!callback.call || owner.IsGone()) return;
        Guarded(owner.Get(), [&] { callback.call(owner.Get(), sprite, fromCache); });
    }

    nvRequestOwner owner;
    std::string spriteName;
    nvAssetCallback<Sprite> callback;
};

struct AtlasCache : StageSystem {
    std::map<std::string, SpriteAtlasPtr> m_dicAtlas;
    std::map<std::string, SpriteAtlas::SpriteMap> m_dicSprite;
    std::map<std::string, std::vector<Request>> m_dicAtlasLoading;
    SpritePtr m_sprNoSprite;
};

AtlasCache& Cache() {
    return Stage::System<AtlasCache>();
}

void OnAtlasLoaded(const std::string& atlasPath, const SpriteAtlasPtr& atlas) {
    if (atlas) Cache().m_dicAtlas[atlasPath] = atlas;
    // Taken out first, so that a callback which asks again after a failure starts a new load.
    const auto waiting = Cache().m_dicAtlasLoading.extract(atlasPath);
    if (!waiting) return;
    for (const Request& request : waiting.mapped()) {
        request.Answer(atlas ? nvAddressableSpriteAtlas::ExtractAndCacheSprite(*atlas, atlasPath, request.spriteName)
                             : nvAddressableSpriteAtlas::GetNoSprite(),
                       false);
    }
}

}  // namespace

void nvAddressableSpriteAtlas::LoadSprite(Object* owner, const std::string& atlasPath, const std::string& spriteName,
                                          nvAssetCallback<Sprite> callback) {
    AtlasCache& cache = Cache();
    const Request request{owner, spriteName, std::move(callback)};
    if (const auto sprites = cache.m_dicSprite.find(atlasPath); sprites != cache.m_dicSprite.end()) {
        if (sprites->second.contains(spriteName)) return request.Answer(SpritePtr(sprites->second[spriteName]), true);
    }
    if (const auto atlas = cache.m_dicAtlas.find(atlasPath); atlas != cache.m_dicAtlas.end()) {
        return request.Answer(ExtractAndCacheSprite(*atlas->second, atlasPath, spriteName), true);
    }

    std::vector<Request>& waiting = cache.m_dicAtlasLoading[atlasPath];
    waiting.push_back(request);
    if (waiting.size() > 1) return;
    Assets::Load<SpriteAtlas>(atlasPath, &cache,
                              [atlasPath](SpriteAtlasPtr atlas) { OnAtlasLoaded(atlasPath, atlas); });
}

SpritePtr nvAddressableSpriteAtlas::ExtractAndCacheSprite(const SpriteAtlas& atlas, const std::string& atlasPath,
                                                          const std::string& spriteName) {
    SpritePtr& sprite = Cache().m_dicSprite[atlasPath][spriteName];
    if (!sprite) sprite = atlas.GetSprite(spriteName);
    if (!sprite) sprite = GetNoSprite();
    return sprite;
}

SpritePtr nvAddressableSpriteAtlas::GetNoSprite() {
    SpritePtr& placeholder = Cache().m_sprNoSprite;
    if (!placeholder) {
        const Picture magenta(NO_SPRITE_SIZE, NO_SPRITE_SIZE, {255, 0, 255});
        placeholder = Sprite::Create(Texture::FromPicture(magenta), {0.5f, 0.5f}, std::string(NO_SPRITE_NAME));
    }
    return placeholder;
}

bool nvAddressableSpriteAtlas::IsNoSprite(const SpritePtr& sprite) {
    return sprite && sprite == Cache().m_sprNoSprite;
}

void nvAddressableSpriteAtlas::ReleaseAtlas(const std::string& atlasPath) {
    if (auto atlas = Cache().m_dicAtlas.extract(atlasPath)) Assets::Release(atlas.mapped());
    Cache().m_dicSprite.erase(atlasPath);
}

void nvAddressableSpriteAtlas::ReleaseAll() {
    AtlasCache& cache = Cache();
    for (auto& [path, atlas] : cache.m_dicAtlas) Assets::Release(atlas);
    cache.m_dicAtlas.clear();
    cache.m_dicSprite.clear();
    cache.m_dicAtlasLoading.clear();
    cache.m_sprNoSprite.reset();
}
