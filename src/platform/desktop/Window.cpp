#include "platform/desktop/Window.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Input.h"

namespace {

constexpr Vec2 kSmallestSize{270, 480};
// Leaves room for a title bar and a panel that the window manager does not tell us about.
constexpr float kShareOfDisplay = 0.9f;

void StartVideo() {
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Through GLX a machine with no OpenGL driver ends the process with an X error; through EGL it says so.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // With no display SDL falls back to a driver that shows nothing, which only makes sense when it was asked for.
    const std::string_view driver = started ? SDL_GetCurrentVideoDriver() : "";
    const bool invisible = (driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER");
    if (!started || invisible) {
        throw std::runtime_error(
            "There is no display to open a window on. Start the game from a desktop, or check DISPLAY and "
            "WAYLAND_DISPLAY.");
    }
}

Vec2 SizeThatFits() {
    SDL_Rect room{};
    if (SDL_GetDisplayUsableBounds(0, &room) != 0) return Stage::kDesignSize / 2;
    const float fit = std::min(room.w / Stage::kDesignSize.x, room.h / Stage::kDesignSize.y) * kShareOfDisplay;
    return Stage::kDesignSize * std::min(fit, 1.f);
}

std::optional<PointerButton> ButtonOf(int button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return PointerButton::Left;
        case SDL_BUTTON_RIGHT: return PointerButton::Right;
        default: return std::nullopt;
    }
}

std::optional<Key> KeyOf(const SDL_KeyboardEvent& event) {
    const auto shortcut = [&](Key key) { return event.keysym.mod & KMOD_CTRL ? std::optional(key) : std::nullopt; };
    switch (event.keysym.sym) {
        // Held down, it would close one screen after another.
        case SDLK_ESCAPE: return event.repeat ? std::nullopt : std::optional(Key::Escape);
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_a: return shortcut(Key::SelectAll);
        case SDLK_c: return shortcut(Key::Copy);
        case SDLK_x: return shortcut(Key::Cut);
        case SDLK_v: return shortcut(Key::Paste);
        default: return std::nullopt;
    }
}

}  // namespace

Window::Window(const std::string& title, Vec2 size) {
    try {
        Open(title, size);
    } catch (...) {
        Close();
        throw;
    }
}

Window::~Window() {
    Close();
}

void Window::Open(const std::string& title, Vec2 size) {
    StartVideo();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    if (size.x < 1 || size.y < 1) size = SizeThatFits();
    m_window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(size.x),
                         static_cast<int>(size.y), SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (m_window) m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        throw std::runtime_error(fmt::format(
            "OpenGL ES 3 is not available ({}). Install libgl1-mesa-dri, or the driver of your graphics card.",
            SDL_GetError()));
    }
    SDL_SetWindowMinimumSize(m_window, static_cast<int>(kSmallestSize.x), static_cast<int>(kSmallestSize.y));
    SDL_GL_SetSwapInterval(1);
    SDL_StopTextInput();
    GraphicsDevice::Attach();
    Log::Info("Drawing with {}", GraphicsDevice::Description());
}

void Window::Close() {
    if (m_context) {
        GraphicsDevice::Detach();
        SDL_GL_DeleteContext(m_context);
    }
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Tell(const std::string& title, const std::string& message) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const std::string_view driver = asked ? asked : "";
    if (driver == "offscreen" || driver == "dummy") return;
    // Some boxes do not wrap their text, and the messages name folders, so it is broken into lines here.
    constexpr size_t kLine = 64;
    std::string wrapped;
    size_t lineStart = 0;
    for (const std::string& word : Strings::Split(message, ' ')) {
        if (wrapped.size() > lineStart && wrapped.size() - lineStart + 1 + word.size() > kLine) {
            wrapped += '\n';
            lineStart = wrapped.size();
        } else if (wrapped.size() > lineStart) {
            wrapped += ' ';
        }
        wrapped += word;
        if (const size_t newline = wrapped.rfind('\n'); newline != std::string::npos && newline >= lineStart)
            lineStart = newline + 1;
    }
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), wrapped.c_str(), nullptr) != 0)
        Log::Warning("[Window] No message box: {}", SDL_GetError());
}

Vec2 Window::PixelSize() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    return {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
}

Vec2 Window::ToPixel(int x, int y) const {
    int width = 0, height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    return Vec2{(x + 0.5f) / std::max(width, 1), 1 - (y + 0.5f) / std::max(height, 1)} * PixelSize();
}

void Window::Draw() {
    Renderer::DrawScreen();
    SDL_GL_SwapWindow(m_window);
}

void Window::PollEvents(float waitSeconds) {
    FollowKeyboardFocus();
    if (waitSeconds > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(waitSeconds * 1000));
    for (SDL_Event event; SDL_PollEvent(&event);) Deliver(event);
}

/// The input method is on only while something takes text, and shows its candidates beside that.
void Window::FollowKeyboardFocus() {
    const Component* focus = Input::Focus();
    if ((focus != nullptr) == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (!focus) return SDL_StopTextInput();

    int width = 0, height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    const Vec2 corner =
        Stage::Current().CanvasToScreen(focus->GetNode()->CanvasBounds().Min()) * (width / PixelSize().x);
    SDL_Rect place{static_cast<int>(corner.x), height - static_cast<int>(corner.y), 1, 1};
    SDL_SetTextInputRect(&place);
    SDL_StartTextInput();
}

void Window::Deliver(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            if (OnClose) OnClose();
            break;
        case SDL_WINDOWEVENT: DeliverWindowEvent(event.window.event); break;
        case SDL_MOUSEMOTION: Input::FeedPointerMove(ToPixel(event.motion.x, event.motion.y)); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (const auto button = ButtonOf(event.button.button)) {
                const auto feed = event.type == SDL_MOUSEBUTTONDOWN ? Input::FeedPointerDown : Input::FeedPointerUp;
                feed(ToPixel(event.button.x, event.button.y), *button);
            }
            break;
        case SDL_MOUSEWHEEL:
            Input::FeedWheel(ToPixel(event.wheel.mouseX, event.wheel.mouseY),
                             {event.wheel.preciseX, event.wheel.preciseY});
            break;
        case SDL_KEYDOWN:
            if (const auto key = KeyOf(event.key)) Input::FeedKey(*key, (event.key.keysym.mod & KMOD_SHIFT) != 0);
            break;
        case SDL_TEXTINPUT: Input::FeedText(event.text.text); break;
        case SDL_TEXTEDITING: Input::FeedComposition(event.edit.text); break;
    }
}

void Window::DeliverWindowEvent(int kind) {
    switch (kind) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (OnResized) OnResized(PixelSize());
            break;
        case SDL_WINDOWEVENT_MINIMIZED: SetMinimised(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: SetMinimised(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetMinimised(false); [[fallthrough]];
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (OnFocus) OnFocus(kind == SDL_WINDOWEVENT_FOCUS_GAINED);
            break;
    }
}

void Window::SetMinimised(bool minimised) {
    if (std::exchange(m_minimised, minimised) != minimised && OnMinimised) OnMinimised(minimised);
}
