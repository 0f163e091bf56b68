#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// A loopback HTTP server that gives its replies in order, and repeats the last. For an empty reply it says nothing and
/// keeps the connection open.
class ScriptedServer {
public:
    explicit ScriptedServer(std::vector<std::string> replies);
    ~ScriptedServer();

    static std::string Reply(int status, const std::string& body, const std::string& headerLines = {});

    std::string Url() const;
    /// Each with its headers and body.
    std::vector<std::string> Requests() const;

private:
    void Serve();

    std::vector<std::string> m_replies;
    int m_socket;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};
