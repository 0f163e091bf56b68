#include "engine/render/Shaders.h"

#include <string_view>

// All colours here are premultiplied. Each shader is a `shade` function over the picture's colour at the pixel.
namespace {

constexpr std::string_view kVertex = R"(#version 300 es
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 vertexUv;
layout(location = 2) in vec4 vertexColor;
layout(location = 3) in vec2 vertexEdge;
layout(location = 4) in vec2 vertexUnit;
uniform vec4 toClip;
out vec2 uv;
out vec4 color;
flat out vec2 edge;
out vec2 unit;
void main() {
    uv = vertexUv;
    color = vertexColor;
    edge = vertexEdge;
    unit = vertexUnit;
    gl_Position = vec4(position * toClip.xy + toClip.zw, 0.0, 1.0);
})";

constexpr std::string_view kPreamble = R"(#version 300 es
precision highp float;
uniform highp sampler2D page;
uniform vec4 uvBounds;  // Of the graphic's picture on its page: least, then greatest.
uniform float aspect;   // The graphic's width over its height.
uniform float time;
in vec2 uv;
in vec4 color;
flat in vec2 edge;
in vec2 unit;  // From (0, 0) at the graphic's bottom left to (1, 1) at its top right.
out vec4 result;
float luma(vec4 c) { return dot(c.rgb, vec3(0.299, 0.587, 0.114)); }
)";

constexpr std::string_view kPlain = "vec4 picture(vec2 at) { return vec4(1.0); }\n";
// The bias keeps to the full-size picture until it is drawn at less than half size.
constexpr std::string_view kTexture = "vec4 picture(vec2 at) { return texture(page, at, -0.6); }\n";
constexpr std::string_view kDistance = R"(
vec4 picture(vec2 at) {
    float field = texture(page, at).r;
    float pixel = length(vec2(dFdx(field), dFdy(field)));
    return vec4(clamp((field - edge.x) / (pixel + 2.0 * edge.y + 0.0001) + 0.5, 0.0, 1.0));
})";

constexpr std::string_view kDefault = "vec4 shade() { return picture(uv); }";
constexpr std::string_view kGrey = "vec4 shade() { vec4 c = picture(uv); return vec4(vec3(luma(c)), c.a); }";
constexpr std::string_view kSilhouette = "vec4 shade() { return vec4(picture(uv).a); }";

constexpr std::string_view kToneValues = R"(
uniform float _Grey, _Sepia, _Negative, _ColorFactor, _Blur;
uniform vec4 _Color;
)";
constexpr std::string_view kToneBlurred = R"(
vec4 blurred() {
    vec2 stride = (uvBounds.zw - uvBounds.xy) * _Blur * 0.02 * vec2(min(1.0, 1.0 / aspect), min(1.0, aspect));
    const float weights[5] = float[](0.11, 0.24, 0.3, 0.24, 0.11);
    // Taps many texels apart, at the same offsets for every pixel, would lay copies of each edge out in a grid. Each
    // pixel shifts its taps by its own fraction of a stride, so that the copies melt into a fine grain.
    vec2 cell = floor(gl_FragCoord.xy);
    vec2 shift = fract(vec2(52.9829189 * fract(dot(cell, vec2(0.06711056, 0.00583715))),
                            52.9829189 * fract(dot(cell.yx, vec2(0.06711056, 0.00583715))))) - 0.5;
    vec4 sum = vec4(0.0);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            vec2 at = uv + (vec2(x - 2, y - 2) + shift) * stride;
            sum += weights[x] * weights[y] * picture(clamp(at, uvBounds.xy, uvBounds.zw));
        }
    }
    return sum;
}
vec4 toned() { return _Blur > 0.0 ? blurred() : picture(uv); }
)";
constexpr std::string_view kToneSharp = "vec4 toned() { return picture(uv); }\n";
constexpr std::string_view kTone = R"(
vec4 shade() {
    vec4 c = toned();
    c.rgb = mix(c.rgb, vec3(luma(c)), _Grey);
    c.rgb = mix(c.rgb, min(luma(c) * vec3(1.07, 0.74, 0.43), c.a), _Sepia);
    c.rgb = mix(c.rgb, c.a - c.rgb, _Negative);
    c.rgb = mix(c.rgb, _Color.rgb * c.a, _ColorFactor);
    return c;
})";

// The last step of the tone alone, which is what the tone gives when the others are 0.
constexpr std::string_view kWash = R"(
vec4 shade() {
    vec4 c = toned();
    c.rgb = mix(c.rgb, _Color.rgb * c.a, _ColorFactor);
    return c;
})";

constexpr std::string_view kShine = R"(
uniform float _Location, _Width, _Rotation, _Softness, _Brightness, _Gloss;
vec4 shade() {
    vec4 c = picture(uv);
    vec2 direction = vec2(cos(radians(_Rotation)), sin(radians(_Rotation)));
    float along = dot(unit - 0.5, direction) / (abs(direction.x) + abs(direction.y)) + 0.5;
    float width = max(_Width, 0.0001);
    float nearness = 1.0 - min(abs(along - mix(-width, 1.0 + width, _Location)) / width, 1.0);
    float light = smoothstep(0.0, max(_Softness, 0.0001), nearness) * _Brightness * 0.6;
    c.rgb = min(c.rgb + light * mix(vec3(c.a), c.rgb * 2.0, _Gloss), c.a);
    return c;
})";

constexpr std::string_view kRadialReveal = R"(
uniform float _Progress, _Softness, _CenterX, _CenterY, _GrayscaleAmount, _SepiaEnabled, _SepiaAmount;
uniform float _SparkleEnabled, _SparkleIntensity, _SparkleSizeMin, _SparkleSizeMax, _SparkleSpeed, _SparkleDensity;
uniform float _SparkleAmount;
uniform vec4 _SepiaColor, _SparkleColor;
vec3 chance(vec2 cell) { return fract(sin(cell.x * vec3(127.1, 269.5, 419.2) + cell.y * vec3(311.7, 183.3, 371.9)) * 43758.5); }
float sparkle(vec2 at) {
    vec2 grid = at * _SparkleDensity;
    vec3 dice = chance(floor(grid));
    vec2 offset = abs(fract(grid) - 0.3 - 0.4 * dice.xy) / (2.0 * mix(_SparkleSizeMin, _SparkleSizeMax, dice.z) + 0.0001);
    float star = clamp(2.5 * (1.0 - sqrt(offset.x) - sqrt(offset.y)), 0.0, 1.0);
    float present = step(fract(dice.x * 57.0) * 10.0, _SparkleAmount);
    return star * present * (0.5 + 0.5 * sin(time * _SparkleSpeed + dice.y * 40.0));
}
vec4 shade() {
    vec4 c = picture(uv);
    vec3 faded = mix(c.rgb, vec3(luma(c)), _GrayscaleAmount);
    faded = mix(faded, luma(c) * _SepiaColor.rgb, _SepiaEnabled * _SepiaAmount);

    vec2 shape = vec2(aspect, 1.0);
    vec2 centre = vec2(_CenterX, _CenterY);
    float away = length((unit - centre) * shape) / length(max(centre, 1.0 - centre) * shape);
    float softness = max(_Softness, 0.0001);
    float radius = _Progress * (1.0 + softness);
    float revealed = 1.0 - smoothstep(radius - softness, radius, away);
    float rim = 4.0 * revealed * (1.0 - revealed);
    vec3 light = _SparkleColor.rgb * _SparkleColor.a * _SparkleEnabled * _SparkleIntensity * rim * sparkle(unit * shape);
    return vec4(min(mix(faded, c.rgb, revealed) + light * c.a, c.a), c.a);
})";

std::string_view ShadeOf(Shader shader) {
    switch (shader) {
        case Shader::Default:
        case Shader::Additive: return kDefault;
        case Shader::Grey: return kGrey;
        case Shader::Silhouette: return kSilhouette;
        case Shader::Tone: return kTone;
        case Shader::Shine: return kShine;
        case Shader::RadialReveal: return kRadialReveal;
    }
    return kDefault;
}

}  // namespace

std::string Shaders::VertexText() {
    return std::string(kVertex);
}

std::string Shaders::FragmentText(Shader shader, Source source, bool cutOut, bool blurs, bool onlyWashes) {
    std::string text(kPreamble);
    text += source == Source::Plain ? kPlain : source == Source::Texture ? kTexture : kDistance;
    if (shader == Shader::Tone) {
        text += kToneValues;
        text += blurs ? kToneBlurred : kToneSharp;
    }
    text += shader == Shader::Tone && onlyWashes && !blurs ? kWash : ShadeOf(shader);
    text += cutOut ? "\nvoid main() { result = shade(); if (result.a < 0.5) discard; }"
                   : "\nvoid main() { result = shade() * color; }";
    return text;
}
