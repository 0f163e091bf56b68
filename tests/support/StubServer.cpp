#include "support/StubServer.h"

#include <fmt/format.h>
#include <httplib.h>

#include <thread>

struct StubServer::State {
    httplib::Server server;
    httplib::Request latest;
    std::jthread thread;
};

StubServer::StubServer() : m_state(std::make_unique<State>()) {
    httplib::Server& server = m_state->server;
    server.set_keep_alive_max_count(1);
    server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        m_state->latest.headers = request.headers;
        response.status = Reply.Status;
        response.body = Reply.Body;
        for (const auto& [name, value] : Reply.Headers) response.set_header(name, value);
    });
    m_url = fmt::format("http://127.0.0.1:{}/", server.bind_to_any_port("127.0.0.1"));
    m_state->thread = std::jthread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
}

StubServer::~StubServer() {
    m_state->server.stop();
}

std::string StubServer::RequestHeader(const std::string& name) const {
    return m_state->latest.get_header_value(name);
}
