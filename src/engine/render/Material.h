#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

class Material;
using MaterialPtr = std::shared_ptr<Material>;

/// How a graphic's pixels are worked out. engine/render/Shaders.cpp lists each shader's properties.
enum class Shader {
    Default,
    Additive,      ///< Adds its light to what lies behind.
    Grey,          ///< Without colour, then tinted by the graphic's.
    Silhouette,    ///< The picture's shape, filled with the graphic's colour.
    Tone,          ///< Grey or sepia by degrees, a colour wash and a blur.
    Shine,         ///< A band of light across the picture.
    RadialReveal,  ///< Grey, with the colours showing in a growing disc.
};

/// A shader and values for its properties. Graphics that share a material can be drawn together; one that animates a
/// property takes a copy of its own.
class Material {
public:
    struct Property {
        std::string name;
        Color value;  ///< A number is held in `r`.
    };

    explicit Material(Shader shader) : m_shader(shader) {}

    /// The one material of that shader that everybody shares. Do not set properties on it.
    static const MaterialPtr& Shared(Shader shader);
    /// The shared material that screen files call "additive", "grey", "silhouette", "tone", "shine" or
    /// "UI/nvRadialColorReveal", or null.
    static MaterialPtr Find(std::string_view name);

    Shader GetShader() const { return m_shader; }
    MaterialPtr Copy() const { return std::make_shared<Material>(*this); }

    void SetFloat(std::string_view name, float value) { SetColor(name, {value, 0, 0, 0}); }
    void SetColor(std::string_view name, Color value);
    /// 0 for a property that was never set, which is also what the shader sees.
    float GetFloat(std::string_view name) const;
    std::span<const Property> Properties() const { return m_properties; }

private:
    Shader m_shader;
    std::vector<Property> m_properties;
};
