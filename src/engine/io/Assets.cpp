#include "engine/io/Assets.h"

#include <utility>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Stage.h"

namespace {

struct PendingLoads : StageSystem {
    void Tick(Phase phase) override {
        if (phase != Phase::Network) return;
        for (const auto& answer : std::exchange(answers, {})) answer();
    }

    std::vector<std::function<void()>> answers;
};

template <class T>
std::shared_ptr<const T> FindByName(const std::string& name) {
    if constexpr (std::is_same_v<T, Prefab>) {
        return Screens::Exists(name) ? std::make_shared<Prefab>(Prefab{name}) : nullptr;
    } else {
        return T::Find(name);
    }
}

template <class T>
std::shared_ptr<const T> FindByAddress(const std::filesystem::path& address) {
    const auto exact = FindByName<T>(address.filename().string());
    return exact ? exact : FindByName<T>(address.stem().string());
}

}  // namespace

std::shared_ptr<const SoundClip> SoundClip::Find(std::string_view name) {
    const std::string file = std::string(name) + ".wav";
    const bool exists =
        Files::Exists(Paths::Content() / "sounds" / file) || Files::Exists(Paths::Content() / "music" / file);
    return exists ? std::make_shared<SoundClip>(SoundClip{std::string(name)}) : nullptr;
}

std::shared_ptr<const VideoClip> VideoClip::Find(std::string_view name) {
    return Files::Exists(FileOf(name)) ? std::make_shared<VideoClip>(VideoClip{std::string(name)}) : nullptr;
}

std::filesystem::path VideoClip::FileOf(std::string_view name) {
    const std::filesystem::path file = Paths::Content() / "videos" / name;
    return file.has_extension() ? file : std::filesystem::path(file) += ".mp4";
}

template <class T>
void Assets::Load(std::string_view address, const Object* owner, Callback<T> callback) {
    PendingLoads& pending = Stage::System<PendingLoads>();
    pending.answers.push_back(Owned(
        owner ? owner : &pending, [address = std::string(address), callback] { callback(FindByAddress<T>(address)); }));
}

template <class T>
void Assets::Release(std::shared_ptr<const T>& asset) {
    if constexpr (std::is_same_v<T, SpriteAtlas>) {
        if (asset) asset->Unload();
    }
    asset.reset();
}

#define ASSET_KIND(T)                                                            \
    template void Assets::Load<T>(std::string_view, const Object*, Callback<T>); \
    template void Assets::Release<T>(std::shared_ptr<const T>&)

ASSET_KIND(Sprite);
ASSET_KIND(SpriteAtlas);
ASSET_KIND(SoundClip);
ASSET_KIND(VideoClip);
ASSET_KIND(Prefab);
