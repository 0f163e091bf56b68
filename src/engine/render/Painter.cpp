#include "engine/render/Painter.h"

#include <GLES3/gl3.h>
// After gl3.h, which it builds on.
#include <GLES2/gl2ext.h>

#include <cmath>

#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture.h"
#include "engine/scene/Time.h"

namespace {

// What share of a screen the batches sent cover when a renderer that draws on the processor is told to start painting.
constexpr float kStartPaintingAfter = 0.4f;
// Telling it costs its threads a pass of their own (some 0.3 ms to a software renderer's fifteen), which pays only
// where what is left to send keeps this thread busy longer: sending a call costs about as much as laying out so many
// triangles, and some 600 triangles' worth take as long as the pass. A shop's first frames over the kept picture have
// two small calls left after its washed copy (some 200), a town's scroll twenty and 1,400 triangles.
constexpr std::uint32_t kTrianglesACall = 60;
constexpr std::uint32_t kLeastTrianglesLeftToStart = 600;

GLuint Compile(GLenum stage, const std::string& text) {
    const GLuint shader = glCreateShader(stage);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char reason[1024] = "";
        glGetShaderInfoLog(shader, sizeof reason, nullptr, reason);
        Log::Error("A shader does not compile on {}: {}", GraphicsDevice::Description(), reason);
    }
    return shader;
}

class Program {
public:
    Program(Shader shader, Shaders::Source source, bool cutOut, bool blurs, bool onlyWashes)
        : m_name(glCreateProgram()) {
        for (const GLuint stage :
             {Compile(GL_VERTEX_SHADER, Shaders::VertexText()),
              Compile(GL_FRAGMENT_SHADER, Shaders::FragmentText(shader, source, cutOut, blurs, onlyWashes))}) {
            glAttachShader(m_name, stage);
            glDeleteShader(stage);
        }
        glLinkProgram(m_name);
        m_toClip = glGetUniformLocation(m_name, "toClip");
        ListProperties();
    }

    void Use(const std::array<float, 4>& toClip) {
        glUseProgram(m_name);
        if (std::exchange(m_lastToClip, toClip) != toClip) glUniform4fv(m_toClip, 1, toClip.data());
    }

    /// The bounds of a graphic's picture, for a shader that is drawn a graphic at a time.
    void SetGraphic(const DrawList::Batch& batch) const {
        const Rect& uv = batch.uvBounds;
        glUniform4f(glGetUniformLocation(m_name, "uvBounds"), uv.x, uv.y, uv.Max().x, uv.Max().y);
        glUniform1f(glGetUniformLocation(m_name, "aspect"), batch.aspect);
        glUniform1f(glGetUniformLocation(m_name, "time"), static_cast<float>(std::fmod(Time::Real(), 3600)));
    }

    void SetProperties(const Material& material) const {
        const auto set = material.Properties();
        for (const Property& property : m_properties) {
            const auto found = std::ranges::find(set, property.name, &Material::Property::name);
            const Color value = found == set.end() ? Color::Clear() : found->value;
            if (property.isColor) {
                glUniform4f(property.location, value.r, value.g, value.b, value.a);
            } else {
                glUniform1f(property.location, value.r);
            }
        }
    }

private:
    struct Property {
        std::string name;
        GLint location;
        bool isColor;
    };

    /// A material's properties are the uniforms whose names begin with an underscore.
    void ListProperties() {
        GLint count = 0;
        glGetProgramiv(m_name, GL_ACTIVE_UNIFORMS, &count);
        for (GLint i = 0; i < count; ++i) {
            char name[64] = "";
            GLint size = 0;
            GLenum type = 0;
            glGetActiveUniform(m_name, i, sizeof name, nullptr, &size, &type, name);
            if (name[0] == '_')
                m_properties.push_back({name, glGetUniformLocation(m_name, name), type == GL_FLOAT_VEC4});
        }
    }

    GLuint m_name;
    GLint m_toClip = -1;
    std::array<float, 4> m_lastToClip{};
    std::vector<Property> m_properties;
};

/// The ways of drawing made so far, ahead or as they were first drawn.
std::uint64_t s_waysMade = 0;
/// The pictures copied onto a target in place of the batch that drew them.
std::uint64_t s_picturesCopied = 0;
std::uint64_t s_picturesCopiedBack = 0;
std::uint64_t s_copiesBackFailed = 0;

/// What a program is made for.
struct ProgramKey {
    Shader shader = Shader::Default;
    Shaders::Source source = Shaders::Source::Plain;
    bool cutOut = false, blurs = false, onlyWashes = false;

    auto operator<=>(const ProgramKey&) const = default;
};

ProgramKey ProgramKeyOf(const DrawList::Batch& batch) {
    using enum Shaders::Source;
    return {.shader = batch.material ? batch.material->GetShader() : Shader::Default,
            .source = !batch.texture                                       ? Plain
                      : batch.texture->Format() == TextureFormat::Distance ? Distance
                                                                           : Texture,
            .cutOut = batch.stencil.written != 0,
            // A software renderer pays for a blur's taps wherever the program has them, blurred or not.
            .blurs = batch.material && Shaders::IsPerGraphic(*batch.material),
            .onlyWashes = batch.material && Shaders::OnlyWashes(*batch.material)};
}

/// How the device holds the picture that a way of drawing reads.
enum class Held : std::uint8_t { Nothing, Pixels, PixelsWithLevels, Blocks, Coverage, Distance };

/// A way of drawing: a program with the blending, the sampling, what it reads and what it draws into. A software
/// renderer, and some drivers, make each way the first time that it is drawn, which costs that frame some
/// milliseconds: a window that first opens over the kept picture of the screen would pay for each of its ways, into
/// the picture and into the screen.
struct Way {
    ProgramKey program;
    bool blends = true, nearest = false, shrunk = false;
    Held held = Held::Nothing;
    /// Whether the picture read is as wide, or as tall, as a power of two, which a software renderer samples
    /// otherwise.
    bool potWide = false, potTall = false;
    /// The stencil bits that it tests and writes, which also settle whether it writes colours.
    std::uint8_t tested = 0, written = 0;
    bool intoPicture = false;

    auto operator<=>(const Way&) const = default;
};

/// The ways that the game's screens draw, each into the screen and into a picture of it: made ahead, while the game
/// starts, so that the first window, dim or greyed button that needs one does not wait for it.
std::vector<Way> UsualWays() {
    using enum Held;
    constexpr ProgramKey kPlain{}, kPicture{.source = Shaders::Source::Texture},
        kText{.source = Shaders::Source::Distance};
    constexpr ProgramKey kGrey{.shader = Shader::Grey, .source = Shaders::Source::Texture};
    constexpr ProgramKey kTone{.shader = Shader::Tone, .source = Shaders::Source::Texture};
    constexpr ProgramKey kWash{.shader = Shader::Tone, .source = Shaders::Source::Texture, .onlyWashes = true};
    constexpr ProgramKey kShine{.shader = Shader::Shine, .source = Shaders::Source::Texture};
    const std::vector<Way> usual{
        {.program = kPlain, .blends = false},
        {.program = kPlain},
        {.program = kPicture, .blends = false, .held = Pixels},
        {.program = kPicture, .blends = false, .nearest = true, .held = Pixels},
        {.program = kPicture, .held = Pixels},
        {.program = kPicture, .nearest = true, .held = Pixels},
        {.program = kPicture, .blends = false, .held = PixelsWithLevels},
        {.program = kPicture, .held = PixelsWithLevels},
        {.program = kPicture, .nearest = true, .held = PixelsWithLevels},
        {.program = kPicture, .shrunk = true, .held = PixelsWithLevels},
        {.program = kPicture, .blends = false, .held = Blocks},
        {.program = kPicture, .blends = false, .nearest = true, .held = Blocks},
        {.program = kPicture, .held = Blocks},
        {.program = kPicture, .nearest = true, .held = Blocks},
        {.program = kPicture, .shrunk = true, .held = Blocks},
        {.program = kText, .held = Distance},
        {.program = kGrey, .held = PixelsWithLevels},
        {.program = kGrey, .held = Blocks},
        {.program = kGrey, .shrunk = true, .held = Blocks},
        {.program = kTone, .held = Blocks},
        {.program = kTone, .shrunk = true, .held = Blocks},
        {.program = kWash, .blends = false, .nearest = true, .held = Pixels},
        {.program = kShine, .shrunk = true, .held = PixelsWithLevels},
        {.program = kShine, .shrunk = true, .held = Blocks},
    };
    std::vector<Way> both;
    for (const Way& way : usual) {
        for (const bool intoPicture : {false, true}) {
            both.push_back(way);
            both.back().intoPicture = intoPicture;
        }
    }
    return both;
}

bool PowerOfTwo(int side) {
    return side > 0 && (side & (side - 1)) == 0;
}

Held HeldOf(const DrawList::Batch& batch) {
    if (!batch.texture) return Held::Nothing;
    if (batch.texture->Format() == TextureFormat::Distance) return Held::Distance;
    if (batch.texture->Format() == TextureFormat::Coverage) return Held::Coverage;
    if (batch.texture->DeviceFormat() == GL_COMPRESSED_RGBA_S3TC_DXT5_EXT ||
        batch.texture->DeviceFormat() == GL_COMPRESSED_RGBA8_ETC2_EAC)
        return Held::Blocks;
    return batch.texture->DeviceLevels() > 1 ? Held::PixelsWithLevels : Held::Pixels;
}

/// Everything that we keep on one context. It goes when the context does, so nothing here is deleted by hand.
struct Resources {
    Program& ProgramFor(const DrawList::Batch& batch) { return ProgramFor(ProgramKeyOf(batch)); }
    Program& ProgramFor(const ProgramKey& key) {
        return programs
            .try_emplace({key.shader, key.source, key.cutOut, key.blurs, key.onlyWashes}, key.shader, key.source,
                         key.cutOut, key.blurs, key.onlyWashes)
            .first->second;
    }

    /// Notes a way drawn; one drawn into the screen and not yet into a picture of it, or the other way round, is
    /// made the other way too, ahead of the frame that would first need it. The first picture of its kind and shape
    /// has the usual ways made for it too.
    void Drew(const Way& way) {
        // A frame mostly draws the ways of the frames before it: those are known without a search of all drawn.
        std::optional<Way>& recent = recentlyDrawn[RecentSlot(way)];
        if (recent == way) return;
        recent = way;
        if (!drawn.insert(way).second) return;
        ++s_waysMade;
        Way other = way;
        other.intoPicture = !way.intoPicture;
        if (!drawn.contains(other)) waiting.push_back(other);
        if (way.held == Held::Nothing || !shapes.insert({way.held, way.potWide, way.potTall}).second) return;
        for (Way usual : UsualWays()) {
            if (usual.held != way.held) continue;
            usual.potWide = way.potWide;
            usual.potTall = way.potTall;
            if (!drawn.contains(usual)) waiting.push_back(usual);
        }
    }

    /// A slot of `recentlyDrawn` for each way, mixed from what tells ways apart.
    static std::size_t RecentSlot(const Way& way) {
        std::size_t mixed = 0;
        for (const unsigned part :
             {static_cast<unsigned>(way.program.shader), static_cast<unsigned>(way.program.source),
              unsigned{way.program.cutOut}, unsigned{way.program.blurs}, unsigned{way.program.onlyWashes},
              unsigned{way.blends}, unsigned{way.nearest}, unsigned{way.shrunk}, static_cast<unsigned>(way.held),
              unsigned{way.potWide}, unsigned{way.potTall}, unsigned{way.tested}, unsigned{way.written},
              unsigned{way.intoPicture}})
            mixed = mixed * 31 + part;
        return mixed % kRecentWays;
    }

    unsigned context = 0;
    /// Reads the nearest texel, for batches that lay texels on pixels one for one.
    GLuint nearest = 0;
    std::map<std::tuple<Shader, Shaders::Source, bool, bool, bool>, Program> programs;
    GLuint framebuffer = 0;
    std::array<GLuint, 2> colorAndStencil{};
    int width = 0;
    int height = 0;
    // For drawing into textures, which share one stencil buffer, of this size once one has been wanted.
    GLuint targetFramebuffer = 0;
    GLuint targetStencil = 0;
    int targetWidth = 0;
    int targetHeight = 0;
    // The ways drawn or made so far, and those to make ahead (see MakeNextWay), with what they draw with and into.
    std::set<Way> drawn;
    /// Ways of `drawn`, each in its slot, the last one there drawn.
    static constexpr std::size_t kRecentWays = 61;
    std::array<std::optional<Way>, kRecentWays> recentlyDrawn;
    std::deque<Way> waiting;
    std::set<std::tuple<Held, bool, bool>> shapes;
    std::map<std::tuple<Held, bool, bool>, GLuint> wayPictures;
    GLuint wayTarget = 0;
    bool clearedInPart = false;
    bool targetStencilAttached = false;
    /// Reads a picture that is copied onto the target, and whether each target drawn into so far takes such a copy.
    struct CopyTarget {
        bool takes = false, tried = false;
        /// Whether copies out of it into a picture are taken, once one has been tried.
        bool givesBack = true, triedBack = false;
    };
    GLuint copyFramebuffer = 0;
    std::map<GLint, CopyTarget> copyTargets;
};

void SetUpContext(Resources& resources) {
    glGenSamplers(1, &resources.nearest);
    for (const GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
        glSamplerParameteri(resources.nearest, filter, GL_NEAREST);
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
        glSamplerParameteri(resources.nearest, axis, GL_CLAMP_TO_EDGE);

    GLuint layout = 0;
    GLuint buffers[2] = {};
    glGenVertexArrays(1, &layout);
    glBindVertexArray(layout);
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);

    using DeviceVertex = DrawList::DeviceVertex;
    const auto attribute = [](GLuint index, GLint size, GLenum type, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, type, type != GL_FLOAT, sizeof(DeviceVertex),
                              reinterpret_cast<void*>(offset));
    };
    attribute(0, 2, GL_FLOAT, offsetof(DeviceVertex, position));
    attribute(1, 2, GL_FLOAT, offsetof(DeviceVertex, uv));
    attribute(2, 4, GL_UNSIGNED_BYTE, offsetof(DeviceVertex, color));
    attribute(3, 2, GL_UNSIGNED_SHORT, offsetof(DeviceVertex, edge));
    attribute(4, 2, GL_FLOAT, offsetof(DeviceVertex, unit));

    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DITHER);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
}

Resources& CurrentResources() {
    static Resources resources;
    if (resources.context != GraphicsDevice::Context()) {
        resources = {.context = GraphicsDevice::Context()};
        SetUpContext(resources);
        const std::vector<Way> usual = UsualWays();
        resources.waiting.assign(usual.begin(), usual.end());
    }
    return resources;
}

void Apply(StencilState stencil) {
    (stencil.tested | stencil.written ? glEnable : glDisable)(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, stencil.expected, stencil.tested);
    glStencilMask(stencil.written);
    const GLboolean colors = stencil.written == 0;
    glColorMask(colors, colors, colors, colors);
}

void Clear(const DrawList& list, const Color& background, bool colors) {
    const bool masks = std::ranges::any_of(list.Batches(), [](const auto& batch) { return batch.stencil.written; });
    glClearColor(background.r * background.a, background.g * background.a, background.b * background.a, background.a);
    glStencilMask(0xff);
    const GLbitfield buffers = (colors ? GL_COLOR_BUFFER_BIT : 0) | (masks ? GL_STENCIL_BUFFER_BIT : 0);
    if (buffers != 0) glClear(buffers);
}

/// What is known of the framebuffer `bound` for drawing: whether it takes a picture copied onto it as the same pixels
/// that drawing it gives (one sample a pixel, eight bits to each colour, stored as they are), and whether a copy has
/// been tried there.
Resources::CopyTarget& CopyTargetBound(Resources& resources, GLint bound) {
    const auto [known, inserted] = resources.copyTargets.try_emplace(bound);
    if (!inserted) return known->second;
    while (glGetError() != GL_NO_ERROR) {
    }
    GLint samples = 1;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
    const GLenum attachment = bound == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0;
    const auto ask = [&](GLenum what) {
        GLint value = -1;
        glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment, what, &value);
        return value;
    };
    const bool eightBits = ask(GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE) == 8 &&
                           ask(GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE) == 8 &&
                           ask(GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE) == 8;
    const GLint alpha = ask(GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE);
    const bool plain = ask(GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE) == GL_UNSIGNED_NORMALIZED &&
                       ask(GL_FRAMEBUFFER_ATTACHMENT_COLOR_ENCODING) == GL_LINEAR;
    known->second.takes =
        glGetError() == GL_NO_ERROR && samples == 0 && eightBits && (alpha == 0 || alpha == 8) && plain;
    return known->second;
}

/// Whether the first batch of `list` is its backdrop, laid texel on pixel as it is, the picture's first row at the top
/// of the view, over a target of the picture's size: unfaded, untinted and opaque, with the default program and no
/// stencil.
bool DrawsBackdropAsItIs(const DrawList& list, int width, int height) {
    if (list.Batches().empty() || !list.Backdrop()) return false;
    const DrawList::Batch& batch = list.Batches().front();
    if (batch.texture != list.Backdrop() || batch.material || batch.stencil != StencilState{} || !batch.opaque ||
        batch.shrunk || batch.texture->TexelWidth() != width || batch.texture->TexelHeight() != height)
        return false;
    // As DrawList::TexelsOnPixels allows.
    constexpr float kStray = 1.f / 256;
    const Vec2 pixelsPerUnit{static_cast<float>(width) / list.View().width,
                             static_cast<float>(height) / list.View().height};
    const Vec2 origin{list.View().x, list.View().Max().y};
    for (const std::uint32_t index : list.Indices().subspan(batch.firstIndex, batch.indexCount)) {
        const DrawList::DeviceVertex& vertex = list.Vertices()[index];
        if (vertex.color != std::array<std::uint8_t, 4>{255, 255, 255, 255}) return false;
        // Counted from the top left, as the picture's texels are.
        const Vec2 pixel{(vertex.position.x - origin.x) * pixelsPerUnit.x,
                         (origin.y - vertex.position.y) * pixelsPerUnit.y};
        const Vec2 texel{vertex.uv.x * static_cast<float>(width), vertex.uv.y * static_cast<float>(height)};
        if (std::abs(texel.x - pixel.x) > kStray || std::abs(texel.y - pixel.y) > kStray) return false;
    }
    return true;
}

/// Copies the list's backdrop onto all of the framebuffer bound for drawing, `width` by `height`, in place of drawing
/// its first batch: a software renderer copies rows far faster than it fills them, and a graphics card copies at
/// least as fast. With `upright`, the target's first row is the bottom of the view. False, with nothing copied, where
/// the target or the device does not take it.
bool CopyBackdrop(Resources& resources, const DrawList& list, int width, int height, bool upright) {
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    Resources::CopyTarget& target = CopyTargetBound(resources, bound);
    if (!target.takes) return false;
    Texture& picture = *list.Batches().front().texture;
    // Marked drawn, and on the device, as drawing it would.
    picture.Bind(false);
    if (resources.copyFramebuffer == 0) glGenFramebuffers(1, &resources.copyFramebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resources.copyFramebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture.DeviceName(), 0);
    // A device that turns the first copy onto a target down has the picture drawn there from then on.
    const bool first = !std::exchange(target.tried, true);
    if (first) {
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    glBlitFramebuffer(0, 0, width, height, 0, upright ? height : 0, width, upright ? 0 : height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    if (first) target.takes = glGetError() == GL_NO_ERROR;
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(bound));
    if (target.takes) ++s_picturesCopied;
    return target.takes;
}

/// Copies what the framebuffer bound for drawing, `width` by `height`, shows within the list's copy-back areas into
/// the picture that the list stands for, once all of it is sent: a software renderer copies them once its threads have
/// painted the frame, which showing the frame waits for all the same. With `upright`, the target's first row is the
/// bottom of the view. False, with nothing copied, where the target or the device does not take it.
bool CopyBack(Resources& resources, const DrawList& list, int width, int height, bool upright) {
    Texture& picture = *list.CopyBack();
    if (picture.Width() != width || picture.Height() != height || picture.DeviceName() == 0) return false;
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    Resources::CopyTarget& target = CopyTargetBound(resources, bound);
    if (!target.takes || !target.givesBack) return false;
    if (resources.copyFramebuffer == 0) glGenFramebuffers(1, &resources.copyFramebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(bound));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resources.copyFramebuffer);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture.DeviceName(), 0);
    while (glGetError() != GL_NO_ERROR) {
    }
    const Rect& view = list.View();
    const Vec2 scale{static_cast<float>(width) / view.width, static_cast<float>(height) / view.height};
    for (const Rect& area : list.CopyBackAreas()) {
        // Counted from the top left, as the picture's texels are.
        const int left = std::clamp(static_cast<int>(std::lround((area.x - view.x) * scale.x)), 0, width);
        const int right = std::clamp(static_cast<int>(std::lround((area.Max().x - view.x) * scale.x)), 0, width);
        const int top = std::clamp(static_cast<int>(std::lround((view.Max().y - area.Max().y) * scale.y)), 0, height);
        const int bottom = std::clamp(static_cast<int>(std::lround((view.Max().y - area.y) * scale.y)), 0, height);
        if (right <= left || bottom <= top) continue;
        if (upright) {
            glBlitFramebuffer(left, height - bottom, right, height - top, left, bottom, right, top, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
        } else {
            glBlitFramebuffer(left, top, right, bottom, left, top, right, bottom, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
    }
    const bool copied = glGetError() == GL_NO_ERROR;
    // A device that turns the first copy out of a target down is not asked again.
    if (!std::exchange(target.triedBack, true)) target.givesBack = copied;
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    ++(copied ? s_picturesCopiedBack : s_copiesBackFailed);
    return copied;
}

/// With `upright` off, the first row of the target is the top of the view. With an `area`, only that is painted, into
/// a target texture.
void Paint(const DrawList& list, int width, int height, const Color& background, bool upright,
           const Painter::PixelArea* area = nullptr, bool clear = true) {
    Resources& resources = CurrentResources();
    Texture::BeginPicture();
    glViewport(0, 0, width, height);
    if (area) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(area->x, upright ? height - area->y - area->height : area->y, area->width, area->height);
    }
    // A backdrop over all of the target is copied onto it before anything else is sent, as a software renderer copies
    // only once what was sent before into the target is painted. So it is also where the frame has just painted into
    // the picture, though the copy then waits for that: drawn, the picture took a pass of its own after it.
    const bool copied =
        !area && DrawsBackdropAsItIs(list, width, height) && CopyBackdrop(resources, list, width, height, upright);
    if (copied) {
        // The copy stands for the way that would have drawn it: as the first picture of its kind and shape, it has
        // the ways that later frames draw such pictures with made ahead all the same, as a window's wash over it.
        const DrawList::Batch& batch = list.Batches().front();
        resources.Drew({.program = ProgramKeyOf(batch),
                        .blends = false,
                        .nearest = true,
                        .held = HeldOf(batch),
                        .potWide = PowerOfTwo(batch.texture->TexelWidth()),
                        .potTall = PowerOfTwo(batch.texture->TexelHeight())});
    }
    Clear(list, background, clear && !copied);
    glBufferData(GL_ARRAY_BUFFER, list.Vertices().size_bytes(), list.Vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, list.Indices().size_bytes(), list.Indices().data(), GL_STREAM_DRAW);

    const Vec2 scale{2 / list.View().width, (upright ? 2 : -2) / list.View().height};
    const Vec2 shift = -list.View().Center() * scale;
    const Vec2 pixelsPerUnit{static_cast<float>(width) / list.View().width,
                             static_cast<float>(height) / list.View().height};
    StencilState stencil;
    bool blending = true;
    GLuint sampler = 0;
    // A renderer that draws on the processor lays out all that it is sent before its threads paint any of it, unless
    // it is told to start: so told once the first part of the picture is sent, they paint that while the rest is being
    // sent. Told more often, they wait for each other more than they gain. Over a copied backdrop, the quad of it that
    // they painted meanwhile is gone, and what is drawn over it goes in one pass: a second would only cost its start.
    const std::optional<std::size_t> startAfter =
        GraphicsDevice::DrawsOnProcessor() && !copied ? Painter::StartPaintingAfter(list) : std::nullopt;
    // So that a page drawn both small and not in one picture is read once, with its smaller copies.
    for (const DrawList::Batch& batch : list.Batches()) {
        if (batch.texture && batch.shrunk) batch.texture->WillBeShrunk();
        if (batch.texture && batch.mostPixelsATexelSquared > 0) {
            batch.texture->WillBeDrawnAt(std::sqrt(batch.mostPixelsATexelSquared));
        }
    }
    for (std::size_t at = copied ? 1 : 0; at < list.Batches().size(); ++at) {
        const DrawList::Batch& batch = list.Batches()[at];
        Program& program = resources.ProgramFor(batch);
        program.Use({scale.x, scale.y, shift.x, shift.y});
        if (batch.material) {
            program.SetProperties(*batch.material);
            if (Shaders::IsPerGraphic(*batch.material)) program.SetGraphic(batch);
        }
        if (batch.texture) batch.texture->Bind(batch.shrunk);
        // Mixing four texels costs a software renderer more than all else that most pixels take, and where the
        // texels lie one on each pixel, it mixes nothing. A graphic's own taps, as of a blur, lie between them.
        const bool exact = list.TexelsOnPixels(batch, pixelsPerUnit);
        if (std::exchange(sampler, exact ? resources.nearest : 0) != sampler) glBindSampler(0, sampler);
        if (batch.texture && Texture::CountingSamples())
            batch.texture->Sampled(batch.area * width * height / (list.View().width * list.View().height));
        if (std::exchange(stencil, batch.stencil) != batch.stencil) Apply(stencil);
        // What covers all that it is drawn over need not read it.
        if (std::exchange(blending, !batch.opaque) != blending) (blending ? glEnable : glDisable)(GL_BLEND);
        resources.Drew({.program = ProgramKeyOf(batch),
                        .blends = blending,
                        .nearest = exact,
                        .shrunk = batch.shrunk,
                        .held = HeldOf(batch),
                        .potWide = batch.texture && PowerOfTwo(batch.texture->TexelWidth()),
                        .potTall = batch.texture && PowerOfTwo(batch.texture->TexelHeight()),
                        .tested = batch.stencil.tested,
                        .written = batch.stencil.written,
                        .intoPicture = area != nullptr});
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(batch.firstIndex * sizeof(std::uint32_t)));
        if (at == startAfter) glFlush();
    }
    Apply({});
    if (!blending) glEnable(GL_BLEND);
    if (sampler != 0) glBindSampler(0, 0);
    if (area) glDisable(GL_SCISSOR_TEST);
    if (!area && list.CopyBack() && !list.CopyBackAreas().empty()) CopyBack(resources, list, width, height, upright);
    // Told to start on what it has been sent, the device paints the frame while the pictures let go are given back.
    if (!area && Texture::LettingGo()) {
        glFlush();
        Texture::LetGoNow();
    }
}

/// A small picture held as a way reads one, drawn with while the way is made and never shown.
GLuint WayPicture(Resources& resources, const Way& way) {
    const Held held = way.held;
    GLuint& name = resources.wayPictures[{held, way.potWide, way.potTall}];
    if (name != 0) return name;
    // Sides of whole blocks of four.
    constexpr int kPowerOfTwo = 16, kOther = 20;
    const bool levels = held == Held::PixelsWithLevels || held == Held::Blocks;
    // Pages in blocks are held in the form that the device takes, the first of the two where it takes both.
    const GLenum blocks =
        GraphicsDevice::TakesBlocks() ? GL_COMPRESSED_RGBA_S3TC_DXT5_EXT : GL_COMPRESSED_RGBA8_ETC2_EAC;
    const GLenum format = held == Held::Blocks                               ? blocks
                          : held == Held::Coverage || held == Held::Distance ? GL_R8
                                                                             : GL_RGBA8;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexStorage2D(GL_TEXTURE_2D, levels ? 3 : 1, format, way.potWide ? kPowerOfTwo : kOther,
                   way.potTall ? kPowerOfTwo : kOther);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels ? 2 : 0);
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
        glTexParameteri(GL_TEXTURE_2D, axis, GL_CLAMP_TO_EDGE);
    if (held == Held::Coverage) {
        for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
            glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
    }
    return name;
}

/// Draws one triangle the way given, where no pixel lies: into the framebuffer bound, or into a small target as into
/// a picture of the screen.
void MakeWay(Resources& resources, const Way& way) {
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    if (way.intoPicture) {
        if (resources.targetFramebuffer == 0) {
            glGenFramebuffers(1, &resources.targetFramebuffer);
            glGenRenderbuffers(1, &resources.targetStencil);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, resources.targetFramebuffer);
        // Drawing into a picture has the stencil buffer there only where it masks, as PaintInto gives it.
        const bool masks = way.tested != 0 || way.written != 0;
        if (masks && resources.targetWidth == 0) {
            resources.targetWidth = resources.targetHeight = 4;
            glBindRenderbuffer(GL_RENDERBUFFER, resources.targetStencil);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, 4, 4);
        }
        if (std::exchange(resources.targetStencilAttached, masks) != masks)
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      masks ? resources.targetStencil : 0);
        if (resources.wayTarget == 0) {
            glGenTextures(1, &resources.wayTarget);
            glBindTexture(GL_TEXTURE_2D, resources.wayTarget);
            glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, 4, 4);
        }
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resources.wayTarget, 0);
    }
    resources.ProgramFor(way.program).Use({1, 1, 0, 0});
    if (way.held != Held::Nothing) {
        glBindTexture(GL_TEXTURE_2D, WayPicture(resources, way));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, way.shrunk ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    }
    if (way.nearest) glBindSampler(0, resources.nearest);
    if (!way.blends) glDisable(GL_BLEND);
    Apply({.tested = way.tested, .written = way.written});
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 0, 0);
    const std::array<DrawList::DeviceVertex, 3> corners{
        {{.position = {0, 0}, .uv = {0, 0}}, {.position = {1, 0}, .uv = {1, 0}}, {.position = {0, 1}, .uv = {0, 1}}}};
    const std::array<std::uint32_t, 3> indices{0, 1, 2};
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
    glDisable(GL_SCISSOR_TEST);
    Apply({});
    if (!way.blends) glEnable(GL_BLEND);
    if (way.nearest) glBindSampler(0, 0);
    if (way.intoPicture && !resources.clearedInPart) {
        // Clearing a part of a picture, as a window's layer is painted in parts, is drawn as a quad of its own.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 1, 1);
        glClearColor(0, 0, 0, 0);
        glStencilMask(0xff);
        for (const GLbitfield buffers :
             {GLbitfield{GL_COLOR_BUFFER_BIT}, GLbitfield{GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT},
              GLbitfield{GL_STENCIL_BUFFER_BIT}})
            glClear(buffers);
        glDisable(GL_SCISSOR_TEST);
        resources.clearedInPart = true;
    }
    if (way.intoPicture) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    }
    if (resources.drawn.insert(way).second) ++s_waysMade;
}

void BindOffscreen(int width, int height) {
    Resources& resources = CurrentResources();
    if (resources.framebuffer == 0) {
        glGenFramebuffers(1, &resources.framebuffer);
        glGenRenderbuffers(2, resources.colorAndStencil.data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, resources.framebuffer);
    if (resources.width == width && resources.height == height) return;

    resources.width = width;
    resources.height = height;
    Texture::LetGoNow();
    const auto attach = [&](GLuint buffer, GLenum format, GLenum attachment) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    };
    attach(resources.colorAndStencil[0], GL_RGBA8, GL_COLOR_ATTACHMENT0);
    attach(resources.colorAndStencil[1], GL_STENCIL_INDEX8, GL_STENCIL_ATTACHMENT);
}

void Unpremultiply(Color32& pixel) {
    if (pixel.a == 255 || pixel.a == 0) return;
    for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) {
        *channel = static_cast<std::uint8_t>(std::min(255, (*channel * 255 + pixel.a / 2) / pixel.a));
    }
}

}  // namespace

std::optional<std::size_t> Painter::StartPaintingAfter(const DrawList& list) {
    const std::span<const DrawList::Batch> batches = list.Batches();
    const float startAfter = list.View().width * list.View().height * kStartPaintingAfter;
    float sent = 0;
    for (std::size_t at = 0; at < batches.size(); ++at) {
        if ((sent += batches[at].area) < startAfter) continue;
        std::uint32_t left = 0;
        for (const DrawList::Batch& batch : batches.subspan(at + 1)) left += kTrianglesACall + batch.indexCount / 3;
        if (left < kLeastTrianglesLeftToStart) return std::nullopt;
        return at;
    }
    return std::nullopt;
}

void Painter::PaintScreen(const DrawList& list, int width, int height, const Color& background) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Paint(list, width, height, background, true);
}

void Painter::PaintOffscreen(const DrawList& list, int width, int height, const Color& background) {
    BindOffscreen(width, height);
    Paint(list, width, height, background, false);
    glFinish();
}

void Painter::PaintOffscreenUpright(const DrawList& list, int width, int height, const Color& background) {
    BindOffscreen(width, height);
    Paint(list, width, height, background, true);
    glFinish();
}

void Painter::PaintInto(const DrawList& list, Texture& target, const Color& background, const PixelArea& area,
                        bool clear) {
    Resources& resources = CurrentResources();
    if (resources.targetFramebuffer == 0) {
        glGenFramebuffers(1, &resources.targetFramebuffer);
        glGenRenderbuffers(1, &resources.targetStencil);
    }
    const int width = target.Width(), height = target.Height();
    const GLuint name = target.DeviceName();
    glBindFramebuffer(GL_FRAMEBUFFER, resources.targetFramebuffer);
    // The stencil, as large as the target, is made only once something painted into one has a mask: the pictures of
    // most screens have none. It is attached only while it is wanted, as one of another size would leave the
    // framebuffer incomplete.
    const bool masks = std::ranges::any_of(list.Batches(), [](const DrawList::Batch& batch) {
        return batch.stencil.written != 0 || batch.stencil.tested != 0;
    });
    if (masks && (resources.targetWidth != width || resources.targetHeight != height)) {
        resources.targetWidth = width;
        resources.targetHeight = height;
        Texture::LetGoNow();
        glBindRenderbuffer(GL_RENDERBUFFER, resources.targetStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    }
    if (std::exchange(resources.targetStencilAttached, masks) != masks)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  masks ? resources.targetStencil : 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    Paint(list, width, height, background, false, &area, clear);
    // A renderer that draws on the processor paints a picture only once it is told to or once something reads it: told
    // now, its threads paint it while the frame that shows it is batched, rather than the frame's paint waiting for
    // them, which cost a frame that mended even a small part of its kept picture most of a millisecond.
    if (GraphicsDevice::DrawsOnProcessor()) glFlush();
    // A texture that is deleted while a framebuffer holds it keeps its memory until it is let go: the target is let
    // go at once, so that a picture of the screen made while the last one is given up does not live beside it.
    glBindFramebuffer(GL_FRAMEBUFFER, resources.targetFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
}

unsigned Painter::HeldTarget() {
    const Resources& resources = CurrentResources();
    if (resources.targetFramebuffer == 0) return 0;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, resources.targetFramebuffer);
    GLint name = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME,
                                          &name);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return static_cast<unsigned>(name);
}

std::uint64_t Painter::WaysMade() {
    return s_waysMade;
}

std::uint64_t Painter::PicturesCopied() {
    return s_picturesCopied;
}

std::uint64_t Painter::PicturesCopiedBack() {
    return s_picturesCopiedBack;
}

std::uint64_t Painter::CopiesBackFailed() {
    return s_copiesBackFailed;
}

bool Painter::MakeNextWay() {
    if (GraphicsDevice::Context() == 0) return false;
    Resources& resources = CurrentResources();
    while (!resources.waiting.empty()) {
        const Way way = resources.waiting.front();
        resources.waiting.pop_front();
        if (resources.drawn.contains(way) ||
            (way.held == Held::Blocks && !GraphicsDevice::TakesBlocks() && !GraphicsDevice::TakesEtcBlocks()))
            continue;
        MakeWay(resources, way);
        return true;
    }
    return false;
}

Picture Painter::ReadOffscreen() {
    const Resources& resources = CurrentResources();
    Picture picture(resources.width, resources.height);
    glBindFramebuffer(GL_FRAMEBUFFER, resources.framebuffer);
    glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    std::ranges::for_each(picture.pixels, Unpremultiply);
    return picture;
}
