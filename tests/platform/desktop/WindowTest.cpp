#include "platform/desktop/Window.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "support/StageTest.h"
#include "support/VirtualDisplay.h"

namespace {

class Windows : public StageTest {
protected:
    void SetUp() override {
        for (const char* name : kCleared) {
            if (const char* value = std::getenv(name)) m_cleared.emplace_back(name, value);
            unsetenv(name);
        }
        // The locale that a process starts in: the web view's toolkit takes the desktop's as it starts, and a window
        // then names itself in a text type that the X tools used here do not read.
        setlocale(LC_ALL, "C");
    }
    // What the tests after this one find, as the web view's, which needs the runtime folder.
    void TearDown() override {
        for (const auto& [name, value] : m_cleared) setenv(name, value.c_str(), 1);
    }

    static constexpr const char* kCleared[] = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};
    std::vector<std::pair<const char*, std::string>> m_cleared;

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
    ASSERT_EQ(display.Problem(), "");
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
    ASSERT_EQ(display.Problem(), "");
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

/// Two displays at once are two servers, and a test that dies without ending its display leaves nothing behind that
/// holds its output open: a runner that waits for the output to end would wait for ever.
TEST(VirtualDisplays, AreTheirOwnAndGoWithTheTest) {
    {
        const VirtualDisplay first;
        ASSERT_EQ(first.Problem(), "");
        if (!first.IsRunning()) GTEST_SKIP() << "Xvfb is not installed";
        const std::string name = std::getenv("DISPLAY");
        {
            const VirtualDisplay second;
            ASSERT_TRUE(second.IsRunning()) << second.Problem();
            EXPECT_NE(std::getenv("DISPLAY"), name);
        }
        EXPECT_EQ(std::getenv("DISPLAY"), name);
    }

    int output[2];
    ASSERT_EQ(pipe(output), 0);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        dup2(output[1], 1);
        dup2(output[1], 2);
        close(output[0]);
        close(output[1]);
        const VirtualDisplay display;
        // Ends as a crash does, with no destructor run.
        _exit(display.IsRunning() ? 0 : 1);
    }
    close(output[1]);
    bool ended = false;
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         !ended && std::chrono::steady_clock::now() < end;) {
        pollfd waiting{output[0], POLLIN, 0};
        char bytes[256];
        if (poll(&waiting, 1, 1000) > 0) ended = read(output[0], bytes, sizeof bytes) <= 0;
    }
    close(output[0]);
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the display did not start";
    EXPECT_TRUE(ended) << "something that the test started outlives it and holds its output";
}
