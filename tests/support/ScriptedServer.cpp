#include "support/ScriptedServer.h"

#include <fmt/format.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "engine/core/Strings.h"

namespace {

bool IsWhole(std::string_view request) {
    constexpr std::string_view kLength = "Content-Length: ";
    const size_t headEnd = request.find("\r\n\r\n");
    const size_t length = request.find(kLength);
    const size_t bodySize = length == request.npos ? 0 : Strings::ToInt(request.substr(length + kLength.size()));
    return headEnd != request.npos && request.size() >= headEnd + 4 + bodySize;
}

std::string ReadRequest(int connection) {
    std::string request;
    char chunk[4096];
    for (ssize_t count; !IsWhole(request) && (count = read(connection, chunk, sizeof chunk)) > 0;)
        request.append(chunk, count);
    return request;
}

}  // namespace

ScriptedServer::ScriptedServer(std::vector<std::string> replies)
    : m_replies(std::move(replies)), m_socket(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (bind(m_socket, generic, size) || listen(m_socket, 16) || getsockname(m_socket, generic, &size)) {
        throw std::runtime_error("no loopback port");
    }
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

ScriptedServer::~ScriptedServer() {
    shutdown(m_socket, SHUT_RDWR);
    m_thread.join();
    close(m_socket);
}

std::string ScriptedServer::Reply(int status, const std::string& body, const std::string& headerLines) {
    return fmt::format("HTTP/1.1 {} -\r\nConnection: close\r\nContent-Length: {}\r\n{}\r\n{}", status, body.size(),
                       headerLines, body);
}

std::string ScriptedServer::Url() const {
    return fmt::format("http://127.0.0.1:{}/", m_port);
}

std::vector<std::string> ScriptedServer::Requests() const {
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

void ScriptedServer::Serve() {
    std::vector<int> connections;
    for (int connection; (connection = accept(m_socket, nullptr, nullptr)) >= 0; connections.push_back(connection)) {
        const std::string request = ReadRequest(connection);
        const std::lock_guard lock(m_mutex);
        const std::string& reply = m_replies[std::min(m_requests.size(), m_replies.size() - 1)];
        m_requests.push_back(request);
        send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
    }
    for (const int connection : connections) close(connection);
}
