#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/io/Assets.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Component.h"
#include "framework/services/assets/nvAssetCallback.h"

/// Loads and keeps one kind of asset by path. Requests for a path that is on its way share the load. Nothing is
/// counted: one release lets go of an asset for every caller.
class nvAddressableMng : public Component {
public:
    static constexpr std::string_view COMPONENT_VERSION = "20260624.1";
    static constexpr std::string_view COMPONENT_NAME = "어드레서블 관리";

    static void Describe(Schema<nvAddressableMng>& schema);

    /// "Texture2D", "AudioClip", "VideoClip", "Prefab" or "SpriteAtlas". Set it before the first load.
    std::string Type = "Texture2D";
    std::string GroupName;
    bool IsGroupNamePrefix = true;

    // A cached asset is answered at once; a failure is answered with no asset.

    void LoadSprite(Object* owner, const std::string& path, nvAssetCallback<Sprite> callback);
    void LoadSound(Object* owner, const std::string& path, nvAssetCallback<SoundClip> callback);
    void LoadVideo(Object* owner, const std::string& path, nvAssetCallback<VideoClip> callback);
    void LoadPrefab(Object* owner, const std::string& path, nvAssetCallback<Prefab> callback);
    void LoadSpriteAtlas(Object* owner, const std::string& path, nvAssetCallback<SpriteAtlas> callback);

    void ReleaseSprite(const std::string& path);
    void ReleaseSound(const std::string& path);
    void ReleaseVideo(const std::string& path);
    void ReleasePrefab(const std::string& path);
    void ReleaseSpriteAtlas(const std::string& path);
    /// Also drops the waiting requests, unanswered.
    void ReleaseAll();

    std::string GetAddress(const std::string& path) const;

private:
    /// An asset of the kind that `Type` names.
    using AnyAsset = std::shared_ptr<const void>;
    using Answer = std::function<void(const AnyAsset&, bool fromCache)>;

    struct Cached {
        AnyAsset asset;
        void (*release)(const AnyAsset&);
    };

    void OnDestroy() override { ReleaseAll(); }

    template <class T>
    void LoadInternal(Object* owner, const std::string& path, nvAssetCallback<T> callback);
    void OnLoaded(const std::string& path, const Cached& loaded);
    void Release(std::string_view type, const std::string& path);

    std::map<std::string, Cached> m_cache;
    std::map<std::string, std::vector<Answer>> m_waiting;
};
