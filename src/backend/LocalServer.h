#pragma once

#include <filesystem>
#include <memory>
#include <string>

/// The game's server, answering on threads of its own for as long as this object lives.
class LocalServer {
public:
    struct Options {
        /// Where the database lies.
        std::filesystem::path DataFolder;
        /// The compiled content that it serves; empty for the program's own.
        std::filesystem::path ContentFolder;
        std::string Host = "127.0.0.1";
        /// 0 takes a free one.
        int Port = 0;
        /// A request's head must arrive within this many seconds, and its body at a fair rate; slower ones are cut.
        double RequestSeconds = 10;
        /// Connections that one address may hold at once.
        int PerAddress = 64;
    };

    /// Throws std::runtime_error when the database cannot be opened or the port is taken.
    explicit LocalServer(const Options& options);
    ~LocalServer();

    /// Starts a server on loopback, with its data in the player's data folder, and points the game at it for as long as
    /// it lives. Null when the setting "server.url" names another server, or when it cannot start: that is logged, and
    /// the game plays on without one.
    static std::unique_ptr<LocalServer> StartForGame();

    /// Ends with a slash.
    const std::string& Url() const;

private:
    struct Running;
    std::unique_ptr<Running> m_running;
    bool m_servesThisGame = false;
};
