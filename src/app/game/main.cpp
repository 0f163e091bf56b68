#include <CLI/CLI.hpp>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/scene/Stage.h"
#include "platform/desktop/Window.h"

namespace {

using Clock = std::chrono::steady_clock;
using Duration = std::chrono::duration<double>;

/// A longer frame is a stall: animations go on from where they were, and only the real clock counts the rest.
constexpr double kLongestStep = 0.1;
constexpr float kBackgroundPoll = 0.25f;

volatile std::sig_atomic_t g_closing = 0;

void Connect(Window& window, Stage& stage) {
    window.OnResized = [&](Vec2 pixels) { stage.SetScreenSize(pixels); };
    // A window that merely lost the keyboard is still being watched, so only minimising is the background.
    window.OnMinimised = [&](bool minimised) { stage.SetPaused(minimised); };
    window.OnClose = [] { g_closing = 1; };
}

void Play(LaunchOptions options) {
    Window window("Quayside");
    options.screenSize = window.PixelSize();
    Application application(options);
    Stage& stage = application.GetStage();
    Connect(window, stage);
    Stage::System<Audio>().Open();

    for (Clock::time_point last = Clock::now(); !g_closing && !stage.HasQuit();) {
        const Clock::time_point now = Clock::now();
        const double elapsed = Duration(now - std::exchange(last, now)).count();
        const double step = stage.IsPaused() ? 0 : std::min(elapsed, kLongestStep);
        stage.Skip(elapsed - step);
        if (!stage.IsPaused()) {
            stage.Step(static_cast<float>(step));
            window.Draw();
            std::this_thread::sleep_until(now + Duration(1.0 / std::max(stage.TargetFrameRate, 1)));
        }
        window.PollEvents(stage.IsPaused() ? kBackgroundPoll : 0);
    }
    // The window is the only place left to say it.
    if (const std::string unsaved = application.Close(); !unsaved.empty()) Window::Tell("Quayside", unsaved);
}

}  // namespace

int main(int argc, char** argv) {
    GraphicsDevice::ShareHeaps();
    LaunchOptions options;
    CLI::App cli("Quayside, a merge game in a harbour town.", "quayside");
    cli.add_option("--data-dir", options.dataFolder, "Where the save lies");
    cli.add_option("--language", options.language, "The language, by its English name");
    cli.add_option("--server", options.server, "The address of a server to use instead of the built-in one");
    cli.add_flag("--offline", options.offline, "Play as a device with no network");
    Log::SetPrintLevel(Log::Level::Warning);
    cli.add_flag_callback("--verbose", [] { Log::SetPrintLevel(Log::Level::Debug); }, "Log everything");
    CLI11_PARSE(cli, argc, argv);

    for (const int number : {SIGINT, SIGTERM}) std::signal(number, [](int) { g_closing = 1; });
    try {
        Play(options);
    } catch (const std::exception& fault) {
        // Said in a box too: a player who started it from a desktop menu sees no standard error.
        const std::string message = fmt::format("Quayside cannot run. {}", fault.what());
        fmt::print(stderr, "{}\n", message);
        Window::Tell("Quayside", message);
        return 1;
    }
    return 0;
}
