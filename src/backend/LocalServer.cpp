#include "backend/LocalServer.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

#include "backend/Gate.h"
#include "backend/Services.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/io/Paths.h"
#include "engine/io/Settings.h"

namespace {

using namespace backend;

constexpr size_t kMaxBodySize = 8 << 20;
constexpr size_t kMaxParts = 64;
/// They only hand accepted connections to the gate, whose own threads answer.
constexpr int kAcceptingThreads = 2;
constexpr int kTooLarge = 413, kServerFault = 500;

using Handler = Reply (*)(const Request&);

constexpr std::pair<std::string_view, Handler> kRoutes[] = {
    {"/rivetkit/config_engine.php", ServeConfiguration},
    {"/rivetkit/uconfig.php", ServeUserConfiguration},
    {"/rivetkit/barray.php", ServeTables},
    {"/rivetkit/randitem.php", ServeDraws},
    {"/rivetkit/log.php", ServeLog},
    {"/rivetkit/cardalbum_log.php", ServeCardAlbumLog},
    {"/rivetkit/gamelog.php", ServeGameLog},
    {"/rivetkit/review.php", ServeReview},
    {"/rivetkit/datalog.php", ServeSaves},
    {"/rivetkit/account.php", ServeAccount},
    {"/rivetkit/cs2.php", ServeSupportCodes},
    {"/rivetkit/coupon.php", ServeCoupons},
    {"/rivetkit/real_array.php", ServeArrays},
    {"/rivetkit/_Teabreak/terms.txt", ServeTerms},
    {"/rivetkit/_Teabreak/privacy_policy.txt", ServePrivacyPolicy},
    {"/utctime/", ServeTime},
    {"/eea", ServeEeaCheck},
    {"/member/", ServeMember},
    {"/ranking/", ServeRanking},
    {"/stages/stagelog", ServeStageLog},
    {"/cratelink/", ServePurchases},
    {"/aichat/token", ServeChatToken},
    {"/aichat/chat", ServeChat},
    {"/aichat/generate-image", ServeChatPicture},
    {"/offerwalls/balance", ServeOfferWallBalance},
    {"/offerwalls/earn", ServeOfferWallEarn},
    {"/offerwalls/spend", ServeOfferWallSpend},
    {"/partners/get-signature", ServePartnerSignature},
    {"/partners/account/api/v1/partners/auth/code/web", ServePartnerAuthCode},
    {"/partners/mall/auth", ServePartnerMall},
    {"/partners/mall/buy", ServePartnerBuy},
    {"/partners/staging/auth", ServePartnerMall},
    {"/partners/staging/buy", ServePartnerBuy},
    {"/partners/shopin/api/v0/orders", ServePartnerOrders},
    {"/partners/link-account", ServeAccountLinkPage},
    {"/partners/banner/landing", ServeBannerLanding},
    {"/partners/link-account/confirm", ServeAccountLinkConfirm},
    {"/partners/link-account/deeplink", ServeAccountDeepLink},
};

Handler FindHandler(std::string_view path) {
    if (path.starts_with("/rivetkit/__game/")) return ServeLanguage;
    if (path.starts_with("/aichat/pictures/")) return ServeChatPictureFile;
    for (const auto& [route, handler] : kRoutes) {
        if (route == path) return handler;
    }
    throw Refusal(kNotFound, "no such address");
}

/// Reads the body itself: the library's own form reader stops at 8 kB, far less than a save. A JSON body is kept whole.
Wire::Fields ReadForm(const httplib::Request& http, const httplib::ContentReader& read, std::string& json) {
    Wire::Fields form;
    std::string body;
    std::string* target = &body;
    size_t size = 0, parts = 0;
    const auto receive = [&](const char* bytes, size_t count) {
        size += count;
        if (size <= kMaxBodySize) target->append(bytes, count);
        return size <= kMaxBodySize;
    };
    const auto beginPart = [&](const httplib::MultipartFormData& part) {
        target = &form.Set(part.name, {});
        return ++parts <= kMaxParts;
    };

    if (http.get_header_value<uint64_t>("Content-Length") > kMaxBodySize) throw Refusal(kTooLarge, "too large");
    const bool multipart = http.is_multipart_form_data();
    if (!(multipart ? read(beginPart, receive) : read(receive))) {
        throw size > kMaxBodySize ? Refusal(kTooLarge, "too large") : Refusal(kBadRequest, "unreadable body");
    }
    if (!multipart && http.get_header_value("Content-Type").starts_with("application/json")) {
        json = std::move(body);
        return form;
    }
    return multipart ? form : Wire::ParseForm(body);
}

/// A request that has arrived whole, read from memory; the reply is gathered for the gate to send.
class WholeRequest final : public httplib::Stream {
public:
    WholeRequest(const std::string& request, int socket, const std::string& address)
        : m_request(request), m_socket(socket), m_address(address) {}

    bool is_readable() const override { return m_read < m_request.size(); }
    bool is_writable() const override { return true; }
    ssize_t read(char* bytes, size_t size) override {
        const size_t count = std::min(size, m_request.size() - m_read);
        std::copy_n(m_request.data() + m_read, count, bytes);
        m_read += count;
        return static_cast<ssize_t>(count);
    }
    ssize_t write(const char* bytes, size_t size) override {
        Reply.append(bytes, size);
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = m_address;
        port = 0;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip.clear();
        port = 0;
    }
    socket_t socket() const override { return m_socket; }

    std::string Reply;

private:
    const std::string& m_request;
    size_t m_read = 0;
    const int m_socket;
    const std::string m_address;
};

/// Hands each accepted connection to a gate, which reads its request whole before the server sees it.
class GatedServer final : public httplib::Server {
public:
    std::string Answer(const std::string& request, int socket, const std::string& address) {
        WholeRequest stream(request, socket, address);
        bool closed = false;
        process_request(stream, true, closed, nullptr);
        return std::move(stream.Reply);
    }

    /// The library listens with a backlog of five, which fifty players connecting at once overflow: each connection
    /// beyond it waits a second for its handshake to be sent again.
    void WidenBacklog() { ::listen(svr_sock_, SOMAXCONN); }

    Gate* gate = nullptr;

private:
    bool process_and_close_socket(socket_t socket) override {
        gate->Admit(socket);
        return true;
    }
};

}  // namespace

struct LocalServer::Running {
    explicit Running(const Options& options)
        : content(options.ContentFolder.empty() ? Paths::Content() : options.ContentFolder), db(options.DataFolder) {}

    void Configure();
    Reply Handle(const httplib::Request& http, const httplib::ContentReader* body);
    void Respond(const httplib::Request& http, httplib::Response& response, const httplib::ContentReader* body);

    const std::filesystem::path content;
    Database db;
    std::mutex oneAtATime;
    GatedServer server;
    std::unique_ptr<Gate> gate;
    std::string url;
    std::thread listener;
    std::atomic<bool> hasStopped = false;
};

void LocalServer::Running::Configure() {
    server.new_task_queue = [] { return new httplib::ThreadPool(kAcceptingThreads); };
    server.set_tcp_nodelay(true);
    server.set_payload_max_length(kMaxBodySize);
    server.set_keep_alive_max_count(1);  // An idle connection would hold up the game's exit.
    server.set_socket_options([](socket_t socket) {
        // The default would let a second server share the port without a word.
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    });
    server.set_pre_routing_handler([this](const httplib::Request& http, httplib::Response& response) {
        if (http.method == "POST") return httplib::Server::HandlerResponse::Unhandled;
        Respond(http, response, nullptr);
        return httplib::Server::HandlerResponse::Handled;
    });
    server.Post(".{1,200}", [this](const httplib::Request& http, httplib::Response& response,
                                   const httplib::ContentReader& body) { Respond(http, response, &body); });
}

Reply LocalServer::Running::Handle(const httplib::Request& http, const httplib::ContentReader* body) {
    if (!body && http.method != "GET") throw Refusal(kBadRequest, "only GET and POST are served");
    Request request{db, content, Strings::Replace(http.path, "//", "/")};
    // From the raw target, because the library would turn the "+" of Base64 into a space.
    if (const size_t mark = http.target.find('?'); mark != std::string::npos) {
        request.Query = Wire::Parse(std::string_view(http.target).substr(mark + 1));
    }
    if (body) request.Form = ReadForm(http, *body, request.Body);
    request.IfModifiedSince = http.get_header_value("If-Modified-Since");
    for (const auto& [name, value] : http.headers) request.Headers.Set(Strings::ToLower(name), value);
    request.Address = http.remote_addr;
    const Handler handler = FindHandler(request.Path);

    std::unique_lock lock(oneAtATime);
    std::optional<Database::Transaction> transaction(std::in_place, db);
    request.Outside = [&](const std::function<void()>& wait) {
        transaction->Commit();
        transaction.reset();
        lock.unlock();
        try {
            wait();
        } catch (...) {
            lock.lock();
            throw;
        }
        lock.lock();
        transaction.emplace(db);
    };
    Reply reply = handler(request);
    transaction->Commit();
    return reply;
}

void LocalServer::Running::Respond(const httplib::Request& http, httplib::Response& response,
                                   const httplib::ContentReader* body) {
    Reply reply;
    try {
        reply = Handle(http, body);
    } catch (const Refusal& refusal) {
        reply = {refusal.what(), refusal.Status};
    } catch (const std::exception& fault) {
        Log::Warning("[server] a request failed: {}", fault.what());
        reply = {"the server failed", kServerFault};
    }
    response.status = reply.Status;
    if (!reply.LastModified.empty()) response.set_header("Last-Modified", reply.LastModified);
    if (!reply.Body.empty()) response.set_content(reply.Body, reply.ContentType);
}

LocalServer::LocalServer(const Options& options) : m_running(std::make_unique<Running>(options)) {
    Running& running = *m_running;
    running.Configure();
    running.gate = std::make_unique<Gate>(
        Gate::Limits{.Seconds = options.RequestSeconds, .BodyBytes = kMaxBodySize, .PerAddress = options.PerAddress},
        [&running](const std::string& request, int socket, const std::string& address) {
            return running.server.Answer(request, socket, address);
        });
    running.server.gate = running.gate.get();
    int port = options.Port;
    if (port == 0) {
        port = running.server.bind_to_any_port(options.Host);
    } else if (!running.server.bind_to_port(options.Host, port)) {
        port = -1;
    }
    if (port < 0) throw std::runtime_error(fmt::format("cannot listen on {}:{}", options.Host, options.Port));
    running.server.WidenBacklog();
    running.url = fmt::format("http://{}:{}/", options.Host, port);

    running.listener = std::thread([&running] {
        running.server.listen_after_bind();
        running.hasStopped = true;
    });
    // A server that is told to stop before it runs never stops.
    while (!running.server.is_running() && !running.hasStopped) std::this_thread::yield();
}

LocalServer::~LocalServer() {
    m_running->server.stop();
    m_running->listener.join();
    m_running->gate.reset();
    if (m_servesThisGame) Settings::Set("server.url", "");
}

std::unique_ptr<LocalServer> LocalServer::StartForGame() {
    if (!Settings::GetString("server.url").empty()) return nullptr;
    try {
        auto server = std::make_unique<LocalServer>(Options{Paths::Data() / "server"});
        Settings::Set("server.url", server->Url());
        server->m_servesThisGame = true;
        return server;
    } catch (const std::runtime_error& failure) {
        Log::Warning("Playing without a server: {}", failure.what());
        return nullptr;
    }
}

const std::string& LocalServer::Url() const {
    return m_running->url;
}
