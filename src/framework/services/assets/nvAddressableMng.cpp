#include "framework/services/assets/nvAddressableMng.h"

#include <utility>

namespace {

struct Kind {
    std::string_view type;
    std::string_view label;
};

template <class T>
constexpr Kind kKind{};
template <>
constexpr Kind kKind<Sprite>{"Texture2D", "Sprite"};
template <>
constexpr Kind kKind<SoundClip>{"AudioClip", "Sound"};
template <>
constexpr Kind kKind<VideoClip>{"VideoClip", "Video"};
template <>
constexpr Kind kKind<Prefab>{"Prefab", "Prefab"};
template <>
constexpr Kind kKind<SpriteAtlas>{"SpriteAtlas", "SpriteAtlas"};

template <class T>
void ReleaseAs(const std::shared_ptr<const void>& asset) {
    auto typed = std::static_pointer_cast<const T>(asset);
    Assets::Release(typed);
}

template <class T>
void InvokeLoadCallback(const nvAssetCallback<T>& callback, const nvRequestOwner& owner, const std::string& path,
                        std::shared_ptr<const T> asset, bool fromCache) {
    if (!callback.call || owner.IsGone()) return;
    try {
        callback.call(owner.Get(), std::move(asset), fromCache);
    } catch (const std::exception& fault) {
        Log::Error("[nvAddressableMng] Load{} callback failed: {}: {}", kKind<T>.label, path, fault.what());
    }
}

}  // namespace

REGISTER_COMPONENT(nvAddressableMng, Component);

void nvAddressableMng::Describe(Schema<nvAddressableMng>& schema) {
    schema.Field("Type", &nvAddressableMng::Type)
        .Field("GroupName", &nvAddressableMng::GroupName)
        .Field("IsGroupNamePrefix", &nvAddressableMng::IsGroupNamePrefix);
}

std::string nvAddressableMng::GetAddress(const std::string& path) const {
    return IsGroupNamePrefix && !GroupName.empty() ? GroupName + "/" + path : path;
}

template <class T>
void nvAddressableMng::LoadInternal(Object* owner, const std::string& path, nvAssetCallback<T> callback) {
    const Answer answer = [callback, owner = nvRequestOwner(owner), path](const AnyAsset& asset, bool fromCache) {
        InvokeLoadCallback(callback, owner, path, std::static_pointer_cast<const T>(asset), fromCache);
    };
    if (Type != kKind<T>.type) {
        Log::Warning("[nvAddressableMng] Load{1} called with Type={0}: {2}", Type, kKind<T>.label, path);
        return answer(nullptr, false);
    }
    if (path.empty()) {
        Log::Warning("[nvAddressableMng] Load{}: the path is empty", kKind<T>.label);
        return answer(nullptr, false);
    }
    if (const auto cached = m_cache.find(path); cached != m_cache.end()) return answer(cached->second.asset, true);

    std::vector<Answer>& waiting = m_waiting[path];
    waiting.push_back(answer);
    if (waiting.size() > 1) return;
    Assets::Load<T>(GetAddress(path), this,
                    [this, path](std::shared_ptr<const T> asset) { OnLoaded(path, {asset, &ReleaseAs<T>}); });
}

void nvAddressableMng::OnLoaded(const std::string& path, const Cached& loaded) {
    const auto waiting = m_waiting.extract(path);
    if (!waiting) return loaded.release(loaded.asset);

    if (loaded.asset) m_cache[path] = loaded;
    for (const Answer& answer : waiting.mapped()) answer(loaded.asset, false);
}

void nvAddressableMng::Release(std::string_view type, const std::string& path) {
    if (Type != type) return;
    if (const auto cached = m_cache.extract(path)) cached.mapped().release(cached.mapped().asset);
}

void nvAddressableMng::ReleaseAll() {
    for (const auto& [path, cached] : std::exchange(m_cache, {})) cached.release(cached.asset);
    m_waiting.clear();
}

void nvAddressableMng::LoadSprite(Object* owner, const std::string& path, nvAssetCallback<Sprite> callback) {
    LoadInternal(owner, path, std::move(callback));
}

void nvAddressableMng::ReleaseSprite(const std::string& path) {
    Release(kKind<Sprite>.type, path);
}

void nvAddressableMng::LoadSound(Object* owner, const std::string& path, nvAssetCallback<SoundClip> callback) {
    LoadInternal(owner, path, std::move(callback));
}

void nvAddressableMng::ReleaseSound(const std::string& path) {
    Release(kKind<SoundClip>.type, path);
}

void nvAddressableMng::LoadVideo(Object* owner, const std::string& path, nvAssetCallback<VideoClip> callback) {
    LoadInternal(owner, path, std::move(callback));
}

void nvAddressableMng::ReleaseVideo(const std::string& path) {
    Release(kKind<VideoClip>.type, path);
}

void nvAddressableMng::LoadPrefab(Object* owner, const std::string& path, nvAssetCallback<Prefab> callback) {
    LoadInternal(owner, path, std::move(callback));
}

void nvAddressableMng::ReleasePrefab(const std::string& path) {
    Release(kKind<Prefab>.type, path);
}

void nvAddressableMng::LoadSpriteAtlas(Object* owner, const std::string& path, nvAssetCallback<SpriteAtlas> callback) {
    LoadInternal(owner, path, std::move(callback));
}

void nvAddressableMng::ReleaseSpriteAtlas(const std::string& path) {
    Release(kKind<SpriteAtlas>.type, path);
}
