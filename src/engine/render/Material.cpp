#include "engine/render/Material.h"

#include <algorithm>
#include <array>

namespace {

// In the order of Shader.
constexpr std::array<std::string_view, 7> kNames = {
    "default", "additive", "grey", "silhouette", "tone", "shine", "UI/nvRadialColorReveal"};

}  // namespace

const MaterialPtr& Material::Shared(Shader shader) {
    static std::array<MaterialPtr, kNames.size()> shared;
    MaterialPtr& material = shared[static_cast<std::size_t>(shader)];
    if (!material) material = std::make_shared<Material>(shader);
    return material;
}

MaterialPtr Material::Find(std::string_view name) {
    const auto found = std::ranges::find(kNames, name);
    return found == kNames.end() ? nullptr : Shared(static_cast<Shader>(found - kNames.begin()));
}

void Material::SetColor(std::string_view name, Color value) {
    const auto found = std::ranges::find(m_properties, name, &Property::name);
    if (found == m_properties.end()) {
        m_properties.push_back({std::string(name), value});
    } else {
        found->value = value;
    }
}

float Material::GetFloat(std::string_view name) const {
    const auto found = std::ranges::find(m_properties, name, &Property::name);
    return found == m_properties.end() ? 0 : found->value.r;
}
