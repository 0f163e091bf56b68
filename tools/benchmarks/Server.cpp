#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <thread>

#include "backend/Access.h"
#include "backend/Database.h"
#include "backend/LocalServer.h"
#include "backend/Services.h"
#include "engine/core/Codecs.h"
#include "engine/io/Paths.h"
#include "engine/io/Settings.h"
#include "engine/io/Wire.h"
#include "framework/foundation/codecs/nvBase64.h"
#include "framework/online/server/ServerPass.h"

namespace {

constexpr int kSaves = 100'000, kClients = 50, kRequestsEach = 40;
/// The rate that the fifty clients keep up together in the paced run.
constexpr double kPacedRequestsPerSecond = 500;
constexpr size_t kSaveBytes = 1024;

/// One request on a connection of its own, as the game makes them; the status, or 0 when it failed.
int Exchange(int port, const std::string& request) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port)};
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    int status = 0;
    if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        send(socket, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        std::string reply;
        char bytes[16 << 10];
        for (ssize_t count; (count = recv(socket, bytes, sizeof(bytes), 0)) > 0;) reply.append(bytes, count);
        if (reply.starts_with("HTTP/1.1 ")) status = std::atoi(reply.c_str() + 9);
    }
    close(socket);
    return status;
}

std::string Get(const std::string& target) {
    return "GET /" + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
}

std::string Post(const std::string& target, const Wire::Fields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) body += (body.empty() ? "" : "&") + name + "=" + Codecs::UrlEscape(value);
    return "POST /" + target +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Type: application/x-www-form-urlencoded\r\n"
           "Content-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string Query(const Wire::Fields& fields) {
    std::string query;
    for (const auto& [name, value] : fields)
        query += (query.empty() ? "" : "&") + name + "=" + Codecs::UrlEscape(value);
    return query;
}

/// The requests that a player's game makes most: the configuration, the time, uploading and loading its save, and
/// asking for a support code.
std::string MainRequest(int kind, const std::string& user, const std::string& key, const std::string& save) {
    Wire::Fields fields;
    switch (kind % 5) {
        case 0:
            return Get("rivetkit/config_engine.php?q=" +
                       nvBase64::Encrypt({{"cfg", "quayside_live"}, {"cfgver", "0"}, {"uver", "0_1"}}, "&"));
        case 1: return Get("utctime/");
        case 2:
            fields = {{"gid", "quayside"}, {"code", "Data"}, {"uid", user}, {"ulv", "9"}, {"data", save}};
            ServerPass::Sign(fields, key);
            return Post("rivetkit/datalog.php", fields);
        case 3:
            fields = {{"action", "load"}, {"gid", "quayside"}, {"uid", user}};
            ServerPass::Sign(fields, key);
            return Get("rivetkit/datalog.php?" + Query(fields));
        default:
            fields = {{"action", "request"}, {"gid", "quayside"}, {"uid", user}, {"code", "1234567890"}, {"time", "1"}};
            fields.Set("pkey", Wire::Sign("supportCode", fields));
            ServerPass::Sign(fields, key);
            return Get("rivetkit/cs2.php?q=" + nvBase64::Encrypt(Wire::Escaped(fields), "&"));
    }
}

/// Fifty players at once on loopback, against a database of 100,000 uploaded saves: 40 requests each, first as fast as
/// the server answers them, then in an even stream of 500 a second.
void server(benchmark::State& state) {
    for (auto _ : state) {
        const std::filesystem::path folder = Paths::Data() / "bench-server";
        std::vector<std::string> keys;
        const std::string save = Codecs::ToBase64(std::string(kSaveBytes * 3 / 4, 'q'));
        {
            backend::Database db(folder);
            backend::Database::Transaction transaction(db);
            for (int player = 0; player < kSaves; ++player) {
                const std::string user = fmt::format("player-{}", player);
                db.Run("INSERT INTO records VALUES (?, 'Data', 1, 9, '', '', ?)", {user, save});
                const std::string key = backend::IssueKey(db, user, fmt::format("claim-of-player-{}", player));
                if (player < kClients) keys.push_back(key);
            }
            backend::CreateCode(db, {.Code = "1234567890", .Items = "gold:5", .Uses = kSaves});
            transaction.Commit();
        }
        const LocalServer server({.DataFolder = folder});
        const int port = std::stoi(server.Url().substr(server.Url().rfind(':') + 1));

        // Each client in turn sends its next request at once (`pace` 0), or at its own time in an even stream of
        // `pace` requests a second from all of them. The time of a paced request runs from when it was due, so that a
        // reply that comes late also delays the requests after it.
        const auto play = [&](double pace, int round) {
            std::vector<std::vector<double>> times(kClients);
            std::vector<int> failures(kClients);
            std::vector<std::thread> clients;
            const auto started = std::chrono::steady_clock::now();
            const std::chrono::duration<double> interval(pace > 0 ? kClients / pace : 0);
            for (int client = 0; client < kClients; ++client) {
                clients.emplace_back([&, client] {
                    const std::string user = fmt::format("player-{}", client);
                    const auto first = started + interval * (static_cast<double>(client) / kClients);
                    for (int request = 0; request < kRequestsEach; ++request) {
                        const std::string bytes = MainRequest(client + request + round, user, keys[client], save);
                        auto start = std::chrono::steady_clock::now();
                        if (pace > 0) {
                            const auto due = std::chrono::time_point_cast<std::chrono::steady_clock::duration>(
                                first + interval * request);
                            std::this_thread::sleep_until(due);
                            start = due;
                        }
                        if (Exchange(port, bytes) != 200) ++failures[client];
                        times[client].push_back(
                            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                                .count());
                    }
                });
            }
            for (std::thread& client : clients) client.join();
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            std::vector<double> all;
            for (const auto& some : times) all.insert(all.end(), some.begin(), some.end());
            std::ranges::sort(all);
            struct Figures {
                double p50, p99, perSecond;
                int failed;
            };
            return Figures{all[all.size() / 2], all[all.size() * 99 / 100], static_cast<double>(all.size()) / seconds,
                           std::accumulate(failures.begin(), failures.end(), 0)};
        };
        // As fast as the server answers: what it holds at most.
        const auto most = play(0, 0);
        state.counters["server_saturated_p50_ms ms"] = most.p50;
        state.counters["server_saturated_p99_ms ms"] = most.p99;
        state.counters["server_requests_per_s"] = most.perSecond;
        // At the rate that the server must hold.
        const auto held = play(kPacedRequestsPerSecond, 1);
        state.counters["server_p50_ms ms"] = held.p50;
        state.counters["server_p99_ms ms"] = held.p99;
        state.counters["server_paced_requests_per_s"] = held.perSecond;
        state.counters["server_failed_requests"] = most.failed + held.failed;
    }
}
BENCHMARK(server)->Iterations(1)->Unit(benchmark::kMillisecond);

/// A page of the world ranking, from the middle of a list of 100,000 players, on loopback: forty pages one after the
/// other, as a player who scrolls asks for them.
void server_rank_page(benchmark::State& state) {
    constexpr int kRanked = 100'000, kAsks = 40;
    for (auto _ : state) {
        const std::filesystem::path folder = Paths::Data() / "bench-ranking";
        std::string key;
        {
            backend::Database db(folder);
            backend::Database::Transaction transaction(db);
            for (int player = 0; player < kRanked; ++player) {
                const std::string user = fmt::format("player-{}", player);
                db.Run("INSERT INTO profiles VALUES (?, ?, 'blue|002|pink| ')",
                       {user, fmt::format("Player{}", player)});
                db.Run("INSERT INTO ranks VALUES ('gold', ?, ?, 9, ?, '', 1)",
                       {user, player % 2 ? "kr" : "us", int64_t{player} * 7 % 1'000'003});
            }
            key = backend::IssueKey(db, "asker", "claim-of-the-asker-0123");
            // The rows' commit reaches the log before the vacuum, which can mark no row as seen by every transaction
            // while the commit that made it may still be lost.
            if (db.IsPostgres()) db.Run("SET synchronous_commit = on");
            transaction.Commit();
            // As a database in service has: statistics of its tables, by which the planner takes the index, and on
            // PostgreSQL the map of rows that every transaction sees, by which it reads the index alone.
            db.Run(db.IsPostgres() ? "VACUUM ANALYZE" : "ANALYZE");
        }
        const LocalServer server({.DataFolder = folder});
        const int port = std::stoi(server.Url().substr(server.Url().rfind(':') + 1));
        std::vector<double> times;
        for (int ask = 0; ask < kAsks; ++ask) {
            Wire::Fields fields{{"cc_", "w_"},    {"cg", "gold"},   {"grp", std::to_string(300 + ask)},
                                {"utime", "0"},   {"act", "uList"}, {"appid", "quayside"},
                                {"uid", "asker"}, {"cc", "zz"}};
            ServerPass::Sign(fields, key);
            const std::string request = Get("ranking/?q=" + nvBase64::Encrypt(Wire::Escaped(fields), "&"));
            const auto start = std::chrono::steady_clock::now();
            if (Exchange(port, request) != 200) state.SkipWithError("a page was refused");
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        // The first page is read counting from the top; the pages after it on from where the one before ended.
        state.counters["server_rank_first_page_ms ms"] = times.front();
        std::ranges::sort(times);
        state.counters["server_rank_page_ms ms"] = times[times.size() / 2];
    }
}
BENCHMARK(server_rank_page)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
