#include "game/town/Clips.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/io/Assets.h"
#include "framework/services/sound/GameSnd.h"

namespace {

bool IsPlainName(std::string_view name) {
    return !name.empty() && std::ranges::all_of(name, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

std::string_view WithoutEnding(std::string_view name) {
    for (const std::string_view ending : {".mp3", ".ogg", ".wav"})
        if (name.ends_with(ending)) return name.substr(0, name.size() - ending.size());
    return name;
}

}  // namespace

std::optional<std::string> Clips::Packaged(std::string_view name) {
    const std::string_view bare = WithoutEnding(name);
    if (IsPlainName(bare) && SoundClip::Find(bare)) return std::string(bare);
    Log::Warning("There is no packaged clip \"{}\"", name);
    return std::nullopt;
}

void Clips::PlayMusic(std::string_view name, std::string_view fallback) {
    GameSnd::PlayMusic(Packaged(name).value_or(std::string(fallback)) + ".mp3");
}
