#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/AppInstallation.h"
#include "platform/Platform.h"
#include "platform/desktop/online/StandIn.h"

namespace {

/// Replaces the ending process by the same command. The save is closed by then.
void RunAgain() {
    std::vector<std::string> words;
    std::ifstream commandLine("/proc/self/cmdline");
    for (std::string word; std::getline(commandLine, word, '\0');) words.push_back(word);
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    // By its path first, so that the new process keeps the game's name; the link also serves a replaced file.
    std::error_code unknown;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", unknown);
    if (!unknown) execv(self.c_str(), arguments.data());
    execv("/proc/self/exe", arguments.data());
    std::perror("Quayside could not start again");
}

/// There is no store to update from, so an update is only recorded. The setting "error" makes the request fail.
class DesktopAppInstallation final : public AppInstallation, public StandIn {
public:
    DesktopAppInstallation() : StandIn("appUpdate") {}

    void RequestUpdateInfo(std::function<void(const UpdateInfo&)> answer) override {
        Record("RequestUpdateInfo");
        const std::string error = Setting("error").AsString();
        Later([=] { answer({error.empty(), error.empty() ? "NoError" : error}); });
    }

    void StartImmediateUpdate() override { Record("StartImmediateUpdate"); }

    void RelaunchAfterExit() override {
        Record("RelaunchAfterExit");
        // A test or a script would start over without end.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver && std::string_view(driver) != "offscreen") std::atexit(RunAgain);
    }
};

}  // namespace

PLATFORM_SERVICE(AppInstallation, DesktopAppInstallation);
