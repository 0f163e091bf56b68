#pragma once

#include <string>

#include "engine/render/Material.h"

/// The source text of the renderer's programs.
namespace Shaders {

/// Where a program takes the picture's colour from.
enum class Source { Plain, Texture, Distance };

/// Whether the shader depends on where in its graphic a pixel lies, so that each graphic needs a draw call of its own.
constexpr bool IsPerGraphic(Shader shader) {
    return shader == Shader::Tone || shader == Shader::Shine || shader == Shader::RadialReveal;
}

std::string VertexText();
/// A `cutOut` program drops transparent pixels, which is how a mask takes its shape.
std::string FragmentText(Shader shader, Source source, bool cutOut);

}  // namespace Shaders
