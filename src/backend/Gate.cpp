#include "backend/Gate.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <stdexcept>

#include "engine/core/Strings.h"

namespace backend {
namespace {

constexpr size_t kChunk = 64 << 10;
constexpr int kPollMs = 100;

double Clock() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string PeerOf(int socket) {
    sockaddr_storage address{};
    socklen_t size = sizeof(address);
    if (getpeername(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) return {};
    char text[INET6_ADDRSTRLEN] = {};
    const void* bytes = address.ss_family == AF_INET6
                            ? static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(&address)->sin6_addr)
                            : static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(&address)->sin_addr);
    return inet_ntop(address.ss_family, bytes, text, sizeof(text)) ? text : "";
}

/// The value of a header in the head, or nothing. Names are matched without regard to case.
std::optional<std::string> HeaderOf(std::string_view head, std::string_view name) {
    const std::string lower = Strings::ToLower(head), wanted = "\r\n" + Strings::ToLower(name) + ":";
    const size_t at = lower.find(wanted);
    if (at == std::string::npos) return std::nullopt;
    const size_t begin = at + wanted.size(), end = head.find("\r\n", begin);
    return Strings::Trim(head.substr(begin, end - begin));
}

const char* ReasonOf(int status) {
    switch (status) {
        case 408: return "Request Timeout";
        case 411: return "Length Required";
        case 413: return "Payload Too Large";
        case 431: return "Request Header Fields Too Large";
        case 503: return "Service Unavailable";
        default: return "Bad Request";
    }
}

}  // namespace

Gate::Gate(Limits limits, Answer answer) : m_limits(limits), m_answer(std::move(answer)) {
    m_wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_wake < 0) throw std::runtime_error("cannot make an event");
    for (int worker = 0; worker < m_limits.Workers; ++worker) m_workers.emplace_back([this] { Work(); });
    m_poller = std::thread([this] { Poll(); });
}

Gate::~Gate() {
    {
        const std::scoped_lock lock(m_mutex);
        m_stopping = true;
    }
    m_work.notify_all();
    Wake();
    m_poller.join();
    for (std::thread& worker : m_workers) worker.join();
    for (auto& [id, connection] : m_connections) close(connection.Socket);
    close(m_wake);
}

void Gate::Wake() {
    const uint64_t one = 1;
    [[maybe_unused]] const auto written = write(m_wake, &one, sizeof(one));
}

void Gate::Admit(int socket) {
    Connection connection{.Socket = socket, .Address = PeerOf(socket), .Deadline = Clock() + m_limits.Seconds};
    {
        const std::scoped_lock lock(m_mutex);
        int& fromThere = m_perAddress[connection.Address];
        if (m_stopping || fromThere >= m_limits.PerAddress || std::ssize(m_connections) >= m_limits.Connections) {
            if (fromThere == 0) m_perAddress.erase(connection.Address);
            close(socket);
            return;
        }
        ++fromThere;
        m_connections.emplace(m_nextId++, std::move(connection));
    }
    Wake();
}

void Gate::Close(uint64_t id) {
    const auto found = m_connections.find(id);
    close(found->second.Socket);
    if (found->second.HeadEnd != 0) m_bodyBytes -= found->second.Length;
    if (--m_perAddress[found->second.Address] <= 0) m_perAddress.erase(found->second.Address);
    m_connections.erase(found);
}

void Gate::Refuse(Connection& connection, int status) {
    connection.Bytes =
        fmt::format("HTTP/1.1 {} {}\r\nConnection: close\r\nContent-Length: 0\r\n\r\n", status, ReasonOf(status));
    connection.Written = 0;
    connection.State = Phase::Writing;
    connection.Deadline = Clock() + m_limits.Seconds;
}

bool Gate::Read(uint64_t id, Connection& connection) {
    char chunk[kChunk];
    for (;;) {
        const ssize_t count = recv(connection.Socket, chunk, sizeof(chunk), MSG_DONTWAIT);
        if (count == 0) return false;
        if (count < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) break;
            if (errno == EINTR) continue;
            return false;
        }
        connection.Bytes.append(chunk, count);
        if (connection.HeadEnd == 0 || connection.Bytes.size() >= connection.HeadEnd + connection.Length) break;
    }

    if (connection.HeadEnd == 0) {
        const size_t end = connection.Bytes.find("\r\n\r\n");
        if (end == std::string::npos) {
            if (connection.Bytes.size() > m_limits.HeadBytes) Refuse(connection, 431);
            return true;
        }
        if (end > m_limits.HeadBytes) {
            Refuse(connection, 431);
            return true;
        }
        std::string head = connection.Bytes.substr(0, end + 2);
        if (HeaderOf(head, "Transfer-Encoding")) {
            Refuse(connection, 411);
            return true;
        }
        const auto length = Strings::ParseLong(HeaderOf(head, "Content-Length").value_or("0"));
        if (!length || *length < 0) {
            Refuse(connection, 400);
            return true;
        }
        if (static_cast<size_t>(*length) > m_limits.BodyBytes) {
            Refuse(connection, 413);
            return true;
        }
        if (m_bodyBytes + *length > m_limits.AllBodyBytes) {
            Refuse(connection, 503);
            return true;
        }
        connection.HeadEnd = end + 4;
        connection.Length = *length;
        m_bodyBytes += connection.Length;
        connection.Deadline += static_cast<double>(connection.Length) / static_cast<double>(m_limits.BodyRate);
        if (HeaderOf(head, "Expect")) {
            // Answered here, since the body is awaited here; the server behind would answer it a second time.
            const size_t at = Strings::ToLower(connection.Bytes).find("\r\nexpect:");
            connection.Bytes.replace(at, 9, "\r\nX-Expected:");
            connection.HeadEnd += 4;
            if (connection.Bytes.size() < connection.HeadEnd + connection.Length) {
                constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
                send(connection.Socket, kContinue.data(), kContinue.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
            }
        }
    }
    if (connection.Bytes.size() < connection.HeadEnd + connection.Length) return true;

    connection.Bytes.resize(connection.HeadEnd + connection.Length);
    connection.State = Phase::Answering;
    m_requests.emplace_back(id, std::move(connection.Bytes));
    connection.Bytes.clear();
    m_work.notify_one();
    return true;
}

bool Gate::Write(Connection& connection) {
    while (connection.Written < connection.Bytes.size()) {
        const ssize_t count = send(connection.Socket, connection.Bytes.data() + connection.Written,
                                   connection.Bytes.size() - connection.Written, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        connection.Written += count;
    }
    return false;
}

void Gate::Poll() {
    std::vector<pollfd> polled;
    std::vector<uint64_t> ids;
    for (;;) {
        polled.assign(1, {m_wake, POLLIN, 0});
        ids.assign(1, 0);
        {
            const std::scoped_lock lock(m_mutex);
            if (m_stopping) return;
            for (const auto& [id, connection] : m_connections) {
                if (connection.State == Phase::Answering) continue;
                polled.push_back(
                    {connection.Socket, static_cast<short>(connection.State == Phase::Reading ? POLLIN : POLLOUT), 0});
                ids.push_back(id);
            }
        }
        poll(polled.data(), polled.size(), kPollMs);
        if (polled[0].revents) {
            uint64_t count = 0;
            [[maybe_unused]] const auto read = ::read(m_wake, &count, sizeof(count));
        }

        const std::scoped_lock lock(m_mutex);
        const double now = Clock();
        for (size_t index = 1; index < polled.size(); ++index) {
            const auto found = m_connections.find(ids[index]);
            if (found == m_connections.end()) continue;
            Connection& connection = found->second;
            bool open = true;
            if (polled[index].revents & (POLLERR | POLLNVAL)) {
                open = false;
            } else if (polled[index].revents && connection.State == Phase::Reading) {
                open = Read(ids[index], connection);
                if (open && connection.State == Phase::Writing) open = Write(connection);  // A refusal goes at once.
            } else if (polled[index].revents) {
                open = Write(connection);
            }
            // Too slow: a request still arriving, or a reply not taken.
            if (open && connection.State != Phase::Answering && now > connection.Deadline) {
                if (connection.State == Phase::Reading) {
                    Refuse(connection, 408);
                    Write(connection);
                }
                open = false;
            }
            if (!open) Close(ids[index]);
        }
    }
}

void Gate::Work() {
    for (;;) {
        std::pair<uint64_t, std::string> request;
        int socket = -1;
        std::string address;
        {
            std::unique_lock lock(m_mutex);
            m_work.wait(lock, [this] { return m_stopping || !m_requests.empty(); });
            if (m_stopping) return;
            request = std::move(m_requests.front());
            m_requests.pop_front();
            const Connection& connection = m_connections.at(request.first);
            socket = connection.Socket;
            address = connection.Address;
        }
        std::string reply = m_answer(request.second, socket, address);
        {
            const std::scoped_lock lock(m_mutex);
            Connection& connection = m_connections.at(request.first);
            connection.Bytes = std::move(reply);
            connection.Written = 0;
            connection.State = Phase::Writing;
            connection.Deadline = Clock() + m_limits.Seconds;
        }
        Wake();
    }
}

}  // namespace backend
