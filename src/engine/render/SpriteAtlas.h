#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

class SpriteAtlas;
using SpriteAtlasPtr = std::shared_ptr<const SpriteAtlas>;

/// Sprites that share texture pages. The packaged ones are listed in the content's `atlases` folder, which is read at
/// the first lookup; a page is read only when something on it is drawn.
class SpriteAtlas {
public:
    using SpriteMap = std::map<std::string, SpritePtr, std::less<>>;

    SpriteAtlas(std::string name, const std::vector<SpritePtr>& sprites);

    /// The packaged atlas of that name, or null.
    static SpriteAtlasPtr Find(std::string_view name);
    /// Makes an atlas and its sprites findable like the packaged ones.
    static void Register(const SpriteAtlasPtr& atlas);
    /// Takes back every atlas that Register made findable, and its sprites, leaving the packaged ones: for a process
    /// that plays one game after another, as the tests do.
    static void ForgetRegistered();
    /// Grows whenever what Find answers for a name may have changed: an atlas registered or taken back, or the
    /// packaged ones read again. One that keeps what Find answered keeps it while this stays the same.
    static std::uint64_t Changes();

    const std::string& Name() const { return m_name; }
    const SpriteMap& Sprites() const { return m_sprites; }
    /// Null when this atlas has no such sprite.
    SpritePtr GetSprite(std::string_view name) const;
    /// Frees the pages' memory until they are next drawn; with `forAnother`, as Texture::Unload says.
    void Unload(bool forAnother = false) const;
    /// What the device's copies of its pages hold now, in bytes (see Texture::DeviceBytes).
    std::int64_t DeviceBytes(bool smallerCopies = true) const;

private:
    std::string m_name;
    SpriteMap m_sprites;
    /// Each page once, as many sprites share one: the tower asks after the pages of every floor as it scrolls.
    std::vector<Texture*> m_pages;
};
