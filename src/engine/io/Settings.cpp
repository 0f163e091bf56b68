#include "engine/io/Settings.h"

#include <mutex>
#include <optional>
#include <stdexcept>

#include "engine/core/Strings.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"

namespace Settings {
namespace {

std::mutex mutex;

std::string KindName(const Json& value) {
    switch (value.GetKind()) {
        case Json::Kind::Bool: return "true or false";
        case Json::Kind::Number: return "a number";
        case Json::Kind::String: return "a text";
        case Json::Kind::Array: return "a list";
        case Json::Kind::Object: return "an object";
        default: return "empty";
    }
}

/// Throws, naming the file and the key, for a value of another kind than the packaged one that it replaces.
void CheckKinds(const Json& present, const Json& value, const std::string& path, const std::filesystem::path& file) {
    if (present.IsNull()) return;
    if (present.GetKind() != value.GetKind()) {
        throw std::runtime_error(file.string() + ": " + path + " must be " + KindName(present) +
                                 ", as the game's own is");
    }
    if (!present.IsObject()) return;
    for (const auto& [name, member] : value.Members()) CheckKinds(present[name], member, path + "." + name, file);
}

void Merge(Json& target, std::string_view key, const Json& value) {
    Json present = target[key];
    if (present.IsObject() && value.IsObject()) {
        for (const auto& [name, member] : value.Members()) Merge(present, name, member);
    } else {
        target.Set(key, value.Clone());
    }
}

Json ReadFolder(const std::filesystem::path& folder) {
    Json topics = Json::Object();
    for (const std::filesystem::path& file : Files::List(folder, ".json")) {
        std::string error = "not a JSON object";
        const std::optional<Json> topic = Json::TryParse(Files::Read(file).value_or(""), &error);
        if (!topic || !topic->IsObject()) throw std::runtime_error(file.string() + ": " + error);
        topics.Set(file.stem().string(), *topic);
    }
    return topics;
}

/// Null until first use.
Json& Loaded() {
    static Json topics;
    return topics;
}

Json& Root() {
    if (Loaded().IsNull()) Loaded() = ReadFolder(Paths::Content() / "config");
    return Loaded();
}

}  // namespace

void LoadOverrides(const std::filesystem::path& folder) {
    const Json overrides = ReadFolder(folder);
    const std::lock_guard lock(mutex);
    for (const auto& [topic, values] : overrides.Members())
        CheckKinds(Root()[topic], values, topic, folder / (topic + ".json"));
    for (const auto& [topic, values] : overrides.Members()) Merge(Root(), topic, values);
}

void Set(std::string_view key, const Json& value) {
    const std::vector<std::string> names = Strings::Split(key, '.');
    const std::lock_guard lock(mutex);
    Json parent = Root();
    for (const std::string& name : std::span(names).first(names.size() - 1)) {
        if (!parent[name].IsObject()) parent.Set(name, Json::Object());
        parent = Json(parent[name]);
    }
    parent.Set(names.back(), value.Clone());
}

void Reset() {
    const std::lock_guard lock(mutex);
    Loaded() = Json();
}

Json Get(std::string_view key) {
    const std::lock_guard lock(mutex);
    const Json* value = &Root();
    for (size_t dot; (dot = key.find('.')) != key.npos; key.remove_prefix(dot + 1))
        value = &(*value)[key.substr(0, dot)];
    return (*value)[key].Clone();
}

bool Has(std::string_view key) {
    return !Get(key).IsNull();
}
std::string GetString(std::string_view key, std::string_view fallback) {
    return Get(key).AsString(fallback);
}
int GetInt(std::string_view key, int fallback) {
    return Get(key).AsInt(fallback);
}
float GetFloat(std::string_view key, float fallback) {
    return Get(key).AsFloat(fallback);
}
bool GetBool(std::string_view key, bool fallback) {
    return Get(key).AsBool(fallback);
}

}  // namespace Settings
