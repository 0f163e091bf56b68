#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace backend {

/// Where connections wait while their requests arrive and their replies leave, so that the threads that answer never
/// wait on a client: one thread polls every connection, and only a request that has arrived whole is handed on. One
/// that arrives too slowly is cut, and no address holds more than its share of connections.
class Gate {
public:
    struct Limits {
        /// A request's head must arrive within this, and its body at a fair rate after it; a reply must leave within
        /// it.
        double Seconds = 10;
        /// The least rate, in bytes a second, that a body may arrive at.
        size_t BodyRate = 16 << 10;
        size_t HeadBytes = 16 << 10, BodyBytes = 8 << 20;
        /// The bodies that all connections together may have under way.
        size_t AllBodyBytes = 256 << 20;
        int PerAddress = 64, Connections = 512;
        int Workers = 8;
    };
    /// Gives the whole reply, in bytes, to a whole request.
    using Answer = std::function<std::string(const std::string& request, int socket, const std::string& address)>;

    Gate(Limits limits, Answer answer);
    ~Gate();
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;

    /// Takes over an accepted socket, and closes it in the end. From any thread.
    void Admit(int socket);

private:
    enum class Phase { Reading, Answering, Writing };
    struct Connection {
        int Socket = -1;
        std::string Address;
        Phase State = Phase::Reading;
        std::string Bytes;
        size_t Written = 0;
        size_t HeadEnd = 0, Length = 0;
        bool Continued = false;
        double Deadline = 0;
    };

    void Poll();
    /// False when the connection is done with.
    bool Read(uint64_t id, Connection& connection);
    bool Write(Connection& connection);
    /// Refuses with a status while the request is still arriving.
    void Refuse(Connection& connection, int status);
    void Close(uint64_t id);
    void Work();
    void Wake();

    const Limits m_limits;
    const Answer m_answer;
    int m_wake = -1;

    std::mutex m_mutex;
    std::map<uint64_t, Connection> m_connections;
    std::map<std::string, int> m_perAddress;
    size_t m_bodyBytes = 0;
    uint64_t m_nextId = 1;
    bool m_stopping = false;

    std::condition_variable m_work;
    std::deque<std::pair<uint64_t, std::string>> m_requests;
    std::vector<std::thread> m_workers;
    std::thread m_poller;
};

}  // namespace backend
