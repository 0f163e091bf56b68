#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Math.h"

class LocalServer;
class Stage;

struct LaunchOptions {
    /// Empty for the usual one.
    std::filesystem::path dataFolder;
    /// The address of a server to use instead of the one in this process.
    std::string server;
    /// The name of a language to switch to, such as "English".
    std::string language;
    bool offline = false;
    /// Empty to start the services and nothing else.
    std::string firstScene = "Splash";
    Vec2 screenSize{720, 1280};
};

/// The whole game, put together: saved data, settings, the local server, the stage and the first scene. It has no
/// window and no loop of its own. Throws `std::runtime_error`, in words for the player, if it cannot start.
class Application {
public:
    explicit Application(const LaunchOptions& options);
    ~Application();

    Stage& GetStage() { return *m_stage; }
    /// Saves as going to the background does, and quits. When the save failed, what to tell the player.
    std::string Close();

private:
    std::unique_ptr<LocalServer> m_server;
    std::unique_ptr<Stage> m_stage;
};
