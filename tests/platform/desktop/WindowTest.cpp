#include "platform/desktop/Window.h"

#include <cstdlib>

#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "support/StageTest.h"
#include "support/VirtualDisplay.h"

namespace {

class Windows : public StageTest {
protected:
    void SetUp() override {
        for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"}) unsetenv(name);
    }
    void TearDown() override { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    /// Has the X server send real events, and plays until they have had their effect.
    bool After(Window& window, const std::string& action, const std::function<bool()>& effect) {
        if (std::system(("xdotool " + action).c_str()) != 0) return false;
        for (int frame = 0; frame < 300 && !effect(); ++frame) {
            window.PollEvents(kFrame);
            RunFrames();
            window.Draw();
        }
        window.PollEvents();
        return effect();
    }
};

TEST_F(Windows, WithNoDisplayThePlayerIsToldSo) {
    try {
        const Window window("Test");
        GTEST_SKIP() << "this machine can show a window with no display server";
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(std::string_view(error.what()).starts_with("There is no display")) << error.what();
    }
}

TEST_F(Windows, WithNoOpenGLThePlayerIsToldSo) {
    const VirtualDisplay display;
    if (!display.IsRunning()) GTEST_SKIP() << "Xvfb is not installed";
    setenv("LIBGL_DRIVERS_PATH", "/nonexistent", 1);
    try {
        const Window window("Test");
        ADD_FAILURE() << "a window opened with no OpenGL driver";
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(std::string_view(error.what()).starts_with("OpenGL ES 3 is not available")) << error.what();
    }
    unsetenv("LIBGL_DRIVERS_PATH");
}

TEST_F(Windows, FitsTheDisplayAndAnswersTheMouseAndTheKeys) {
    const VirtualDisplay display;
    if (!display.IsRunning()) GTEST_SKIP() << "Xvfb is not installed";
    Window window("WindowTest");
    EXPECT_EQ(window.PixelSize(), (Vec2{405, 720}));
    stage.SetScreenSize(window.PixelSize());
    window.OnResized = [&](Vec2 pixels) { stage.SetScreenSize(pixels); };

    const Ref<Node> screen = Screens::InstantiateText(R"(
        <Node anchor="fill">
          <Image anchor="top-left" size="200"><Button attach="true"/></Image>
          <TextField anchor="bottom" size="600 200"/>
        </Node>)");
    bool clicked = false;
    screen->GetComponentInChildren<Button>()->OnClick.Subscribe(screen, [&] { clicked = true; });
    const Ref<InputField> field = screen->GetComponentInChildren<InputField>();

    const std::string find = "search --sync --name WindowTest ";
    EXPECT_TRUE(After(window, find + "windowfocus windowsize %1 360 640", [&] { return stage.ScreenSize().x == 360; }));
    EXPECT_TRUE(After(window, find + "mousemove --window %1 50 50 click 1", [&] { return clicked; }));
    EXPECT_TRUE(After(window, "key Escape", [] { return Input::KeyWentDown(Key::Escape); }));
    EXPECT_TRUE(
        After(window, find + "mousemove --window %1 180 600 click 1", [] { return Input::Focus() != nullptr; }));
    EXPECT_TRUE(After(window, "key W r e x BackSpace n", [&] { return field->Text() == "Wren"; })) << field->Text();
}

}  // namespace

// The desktop's own libraries (D-Bus, the X drivers) keep a few blocks past their unloading, where no suppression can
// name them.
extern "C" int __lsan_is_turned_off() {
    return 1;
}
