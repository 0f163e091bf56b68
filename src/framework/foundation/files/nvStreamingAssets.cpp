#include "framework/foundation/files/nvStreamingAssets.h"

#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Stage.h"
#include "framework/foundation/codecs/SavedText.h"
#include "framework/foundation/codecs/nvBase64.h"
#include "framework/foundation/codecs/nvZip.h"
#include "framework/foundation/files/nvStorage.h"

namespace nvStreamingAssets {
namespace {

struct PackagedSprites : StageSystem {
    OrderedMap<std::string, SpritePtr> byName;
};

}  // namespace

std::filesystem::path GetPath(std::string_view name) {
    return nvStorage::PathInside(Paths::Content(), name);
}
std::vector<std::filesystem::path> GetFiles(std::string_view folder) {
    return Files::List(GetPath(folder));
}

std::optional<std::string> LoadBytes(std::string_view name) {
    return Files::Read(GetPath(name));
}
std::string LoadText(std::string_view name, std::string_view fallback) {
    return LoadBytes(name).value_or(std::string(fallback));
}
std::string LoadDecText(std::string_view name, std::string_view fallback) {
    return nvBase64::DecodeCrypt(LoadText(name, fallback));
}
std::string LoadDecZip(std::string_view name) {
    return nvZip::Decrypt(LoadText(name));
}

Json LoadJSON(std::string_view name) {
    return SavedText::ReadJson(LoadText(name), Json::Object(), name);
}
Json LoadDecJSON(std::string_view name) {
    return SavedText::ReadJson(LoadDecText(name), Json::Object(), name);
}
Json LoadDecZIP(std::string_view name) {
    return SavedText::ReadJson(LoadDecZip(name), Json::Object(), name);
}

SpritePtr LoadSprite(std::string_view name, bool cache) {
    auto& cached = Stage::System<PackagedSprites>().byName;
    if (cache && cached.Contains(name)) return cached.At(name);

    const std::optional<Picture> picture = Picture::Decode(LoadText(name));
    if (!picture) return nullptr;
    SpritePtr sprite = Sprite::Create(Texture::FromPicture(*picture), {0, 0}, std::string(name));
    if (cache) cached.Set(name, sprite);
    return sprite;
}

}  // namespace nvStreamingAssets
