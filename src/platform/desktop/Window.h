#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"

struct SDL_Window;
union SDL_Event;

/// The game's window and its OpenGL context. The mouse, the keys and the input method go to `Input`, so a stage must
/// exist while events are polled; the rest goes to the callbacks. With no window, `Renderer::Screenshot` still works.
class Window {
public:
    /// Opens as large a portrait window as suits the display, or one of the given size. Throws `std::runtime_error`,
    /// with a message for the player, when there is no display or no OpenGL ES 3.
    explicit Window(const std::string& title, Vec2 size = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Vec2 PixelSize() const;

    /// A message box of the system, for what must be said when the game's own screens cannot: it works without a
    /// window. Nothing shows where the window would not (an offscreen or dummy video driver).
    static void Tell(const std::string& title, const std::string& message);

    /// Delivers the events that have come in, first waiting up to `waitSeconds` for one.
    void PollEvents(float waitSeconds = 0);
    /// Draws the stage and shows it. This waits for the display's refresh where the driver can.
    void Draw();

    std::function<void(Vec2 pixels)> OnResized;
    std::function<void(bool minimised)> OnMinimised;
    std::function<void(bool focused)> OnFocus;
    /// The close button; also SIGINT and SIGTERM, unless the program handles those itself.
    std::function<void()> OnClose;

private:
    void Open(const std::string& title, Vec2 size);
    void Close();
    void Deliver(const SDL_Event& event);
    void DeliverWindowEvent(int kind);
    void SetMinimised(bool minimised);
    void FollowKeyboardFocus();
    Vec2 ToPixel(int x, int y) const;

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_minimised = false;
};
