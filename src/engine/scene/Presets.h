#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Schema.h"

/// A named set of values that several screens share, such as the look of a flight. A subclass lists its fields in
/// `Describe`, like a record, and a screen file's `std::shared_ptr` field names one. See docs/animation.md.
struct Preset {
    std::string name;
};

/// The presets of content/presets. Each is read on first use and then shared for the life of the stage.
namespace Presets {

/// `make` gives an object with default values, which `description` describes.
std::shared_ptr<void> Find(const std::string& type, std::string_view name, const TypeDescription& description,
                           std::shared_ptr<void> (*make)(std::string_view name));

/// Null when there is none. A fault in its file is logged with file and line.
template <std::derived_from<Preset> T>
std::shared_ptr<T> Find(std::string_view name) {
    const auto make = [](std::string_view named) -> std::shared_ptr<void> {
        auto preset = std::make_shared<T>();
        preset->name = named;
        return preset;
    };
    // The name of the type is found once: a sound looks up its preset each time it plays.
    static const std::string type = TypeName(typeid(T));
    return std::static_pointer_cast<T>(Find(type, name, schema_detail::DescriptionOf<T>(), make));
}

}  // namespace Presets

template <std::derived_from<Preset> T>
struct FieldType<std::shared_ptr<T>> {
    static void Parse(std::shared_ptr<T>& value, std::string_view text, const FieldContext&) {
        value = Presets::Find<T>(text);
        if (!value) ThrowBadField(text, "the name of a " + TypeName(typeid(T)) + " in content/presets");
    }
};
