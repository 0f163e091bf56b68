#include "engine/animation/RigData.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"

namespace {

constexpr std::string_view SkinPlaceholder = "{skin}";

std::filesystem::path PackagedFile(std::string_view name) {
    return Paths::Content() / "rigs" / fmt::format("{}.xml", name);
}

}  // namespace

Color RigTrack::Sample(float time) const {
    const auto next = std::ranges::upper_bound(Keys, time, {}, &Key::Time);
    if (next == Keys.begin()) return next->Value;
    const Key& last = *(next - 1);
    if (next == Keys.end() || !next->Easing) return last.Value;

    const float t = Evaluate(*next->Easing, (time - last.Time) / (next->Time - last.Time));
    return LerpUnclamped(last.Value, next->Value, t);
}

RigError::RigError(std::string file, int line, std::string problem)
    : std::runtime_error(fmt::format("{}:{}: {}", file, line, problem)),
      File(std::move(file)),
      Line(line),
      Problem(std::move(problem)) {}

std::shared_ptr<const RigData> RigData::Find(std::string_view name) {
    static std::map<std::string, std::shared_ptr<const RigData>, std::less<>> loaded;
    if (const auto found = loaded.find(name); found != loaded.end()) return found->second;
    try {
        const std::string key(name);
        return loaded[key] = Load(key, [](const std::string& rig) { return Files::Read(PackagedFile(rig)); });
    } catch (const RigError& error) {
        Log::Error("{}", error.what());
        return nullptr;
    }
}

bool RigData::Exists(std::string_view name) {
    return Files::Exists(PackagedFile(name));
}

int RigData::FindPart(std::string_view name) const {
    const auto found = std::ranges::find(m_parts, name, &RigPart::Name);
    return found == m_parts.end() ? -1 : static_cast<int>(found - m_parts.begin());
}

const RigSkin* RigData::FindSkin(std::string_view name) const {
    const auto found = std::ranges::find(m_skins, name, &RigSkin::Name);
    return found == m_skins.end() ? nullptr : &*found;
}

RigData::Match RigData::FindAnimation(std::string_view name) const {
    if (const auto found = m_animations.find(name); found != m_animations.end()) return {&found->second};

    for (const auto& [key, animation] : m_animations) {
        const std::string_view pattern = key;
        const size_t at = pattern.find(SkinPlaceholder);
        if (at == std::string_view::npos) continue;
        const std::string_view prefix = pattern.substr(0, at);
        const std::string_view suffix = pattern.substr(at + SkinPlaceholder.size());
        if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
            continue;
        if (const RigSkin* skin = FindSkin(name.substr(at, name.size() - at - suffix.size())))
            return {&animation, skin};
    }
    return {};
}
