#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Field.h"

class SpriteAtlas;

/// A packaged sound effect or piece of music, which `Audio` plays by this name.
struct SoundClip {
    static std::shared_ptr<const SoundClip> Find(std::string_view name);

    std::string name;
};

/// A packaged video, which a `VideoPlayer` plays by this name.
struct VideoClip {
    static std::shared_ptr<const VideoClip> Find(std::string_view name);
    /// Where the video of that name would lie. An absolute path stands for itself.
    static std::filesystem::path FileOf(std::string_view name);

    std::string name;
};

/// Loads packaged things by address: a `Sprite`, a `SpriteAtlas`, a `SoundClip`, a `VideoClip` or a `Prefab`. Names are
/// unique within a kind, so an address may put any folders before the name and any extension after it.
namespace Assets {

template <class T>
using Callback = std::function<void(std::shared_ptr<const T>)>;

/// Answers on a later frame, in the order of asking, with null if there is no such thing. The callback is skipped once
/// its owner is gone; with a null owner it lasts as long as the stage.
template <class T>
void Load(std::string_view address, const Object* owner, Callback<T> callback);

/// Lets go of an asset. An atlas's pages leave memory until something on them is drawn again.
template <class T>
void Release(std::shared_ptr<const T>& asset);

}  // namespace Assets
