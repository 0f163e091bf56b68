#include "engine/render/GraphicsDevice.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

unsigned g_context = 0;
unsigned g_contextsMade = 0;
bool g_unavailable = false;

// The display-less context, once made.
EGLDisplay g_ownDisplay = EGL_NO_DISPLAY;
EGLContext g_ownContext = EGL_NO_CONTEXT;

bool MakeContextOn(EGLDisplay display) {
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return false;
    constexpr EGLint kVersion[] = {EGL_CONTEXT_CLIENT_VERSION, 3, EGL_NONE};
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, kVersion);
    if (context == EGL_NO_CONTEXT) return false;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        eglDestroyContext(display, context);
        return false;
    }
    g_ownDisplay = display;
    g_ownContext = context;
    return true;
}

}  // namespace

void GraphicsDevice::ShareHeaps() {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 2);
#endif
}

bool GraphicsDevice::Acquire() {
    if (g_context != 0) return true;
    if (g_unavailable) return false;

    if (MakeContextOn(eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)) ||
        MakeContextOn(eglGetDisplay(EGL_DEFAULT_DISPLAY))) {
        Attach();
        return true;
    }
    g_unavailable = true;
    Log::Error(
        "Nothing can be drawn: OpenGL ES 3 is not available (EGL error {:#x}). Install libegl-mesa0 and "
        "libgl1-mesa-dri, or the driver of your graphics card.",
        eglGetError());
    return false;
}

void GraphicsDevice::Attach() {
#ifdef __GLIBC__
    // A driver that draws on the processor keeps textures on the heap. Each large block gets a mapping of its own, so
    // that a page given up returns its memory at once, rather than leaving a hole that the next page may not fit.
    constexpr int kOwnMappingFrom = 512 << 10;
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
#endif
    g_context = ++g_contextsMade;
}

void GraphicsDevice::Detach() {
    g_context = 0;
}

void GraphicsDevice::Release() {
    if (g_ownContext == EGL_NO_CONTEXT) return;
    const bool current = eglGetCurrentContext() == g_ownContext;
    if (current) eglMakeCurrent(g_ownDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(g_ownDisplay, std::exchange(g_ownContext, EGL_NO_CONTEXT));
    if (current) g_context = 0;
}

unsigned GraphicsDevice::Context() {
    return g_context;
}

bool GraphicsDevice::DrawsOnProcessor() {
    static unsigned judged = 0;
    static bool onProcessor = false;
    if (g_context == 0) return false;
    if (std::exchange(judged, g_context) != g_context) {
        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const std::string_view renderer = name ? name : "";
        onProcessor = std::ranges::any_of(std::array<std::string_view, 3>{"llvmpipe", "softpipe", "SwiftShader"},
                                          [&](std::string_view soft) { return renderer.find(soft) != renderer.npos; });
    }
    return onProcessor;
}

namespace {

// The forms of blocks that the game may use, as AllowBlocks names them; changed, the device is asked again.
std::optional<std::string> g_allowedBlocks;
unsigned g_blocksAllowedChanges = 0;

bool Allowed(std::string_view form) {
    if (!g_allowedBlocks) {
        const char* named = std::getenv("QUAYSIDE_BLOCKS");
        g_allowedBlocks = named ? named : "dxt5,etc2";
    }
    std::string_view forms = *g_allowedBlocks;
    while (!forms.empty()) {
        const std::size_t comma = std::min(forms.find(','), forms.size());
        if (forms.substr(0, comma) == form) return true;
        forms.remove_prefix(std::min(comma + 1, forms.size()));
    }
    return false;
}

/// What the current context takes, asked once for each context.
struct BlocksTaken {
    bool dxt5 = false, etc2 = false;
};

const BlocksTaken& Taken() {
    static unsigned asked = 0, allowedAsked = 0;
    static BlocksTaken taken;
    if (std::exchange(asked, g_context) == g_context &&
        std::exchange(allowedAsked, g_blocksAllowedChanges) == g_blocksAllowedChanges)
        return taken;
    taken = {};
    if (g_context == 0) return taken;
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count && !taken.dxt5; ++i) {
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        taken.dxt5 = name && std::string_view(name) == "GL_EXT_texture_compression_s3tc";
    }
    // Every OpenGL ES 3 context lists it among the compressed formats that it takes.
    GLint formats = 0;
    glGetIntegerv(GL_NUM_COMPRESSED_TEXTURE_FORMATS, &formats);
    std::vector<GLint> listed(static_cast<std::size_t>(std::max(formats, 0)));
    if (!listed.empty()) glGetIntegerv(GL_COMPRESSED_TEXTURE_FORMATS, listed.data());
    taken.etc2 = std::ranges::find(listed, GLint{GL_COMPRESSED_RGBA8_ETC2_EAC}) != listed.end();
    taken.dxt5 = taken.dxt5 && Allowed("dxt5");
    taken.etc2 = taken.etc2 && Allowed("etc2");
    return taken;
}

}  // namespace

bool GraphicsDevice::TakesBlocks() {
    return Taken().dxt5;
}

bool GraphicsDevice::TakesEtcBlocks() {
    return Taken().etc2;
}

void GraphicsDevice::AllowBlocks(std::string_view forms) {
    g_allowedBlocks = forms.empty() ? std::nullopt : std::optional<std::string>(forms);
    ++g_blocksAllowedChanges;
}

std::string GraphicsDevice::Description() {
    if (g_context == 0) return "none";
    const auto text = [](GLenum name) { return reinterpret_cast<const char*>(glGetString(name)); };
    return fmt::format("{}, {}", text(GL_RENDERER), text(GL_VERSION));
}
