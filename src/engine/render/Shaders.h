#pragma once

#include <string>

#include "engine/render/Material.h"

/// The source text of the renderer's programs.
namespace Shaders {

/// Where a program takes the picture's colour from.
enum class Source { Plain, Texture, Distance };

/// Whether the material reads the bounds of its graphic's picture, as a blur or a reveal does, so that each graphic
/// needs a draw call of its own.
inline bool IsPerGraphic(const Material& material) {
    const Shader shader = material.GetShader();
    return shader == Shader::RadialReveal || (shader == Shader::Tone && material.GetFloat("_Blur") > 0);
}

/// Whether a tone does no more than wash the picture with a colour, as a plain dim over the kept picture of what lies
/// under a window does: its program then leaves the rest out, which a software renderer would run for each pixel.
inline bool OnlyWashes(const Material& material) {
    return material.GetShader() == Shader::Tone && material.GetFloat("_Grey") == 0 &&
           material.GetFloat("_Sepia") == 0 && material.GetFloat("_Negative") == 0 && !(material.GetFloat("_Blur") > 0);
}

/// Whether the shader depends on where in its graphic a pixel lies, which each vertex then carries.
constexpr bool IsPlaced(Shader shader) {
    return shader == Shader::Shine || shader == Shader::Tone || shader == Shader::RadialReveal;
}

std::string VertexText();
/// A `cutOut` program drops transparent pixels, which is how a mask takes its shape. A tone's program `blurs` only
/// when asked to, and with `onlyWashes` it only washes, as `OnlyWashes` tells.
std::string FragmentText(Shader shader, Source source, bool cutOut, bool blurs = false, bool onlyWashes = false);

}  // namespace Shaders
