#include "engine/io/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>

#include "engine/core/Codecs.h"
#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"
#include "engine/scene/Stage.h"
#include "engine/scene/Time.h"

struct HttpCall::State {
    HttpResponse response;
};

namespace {

constexpr long kMaxRedirects = 5;
constexpr int kPollMilliseconds = 100;
constexpr int kFirstErrorStatus = 400;

std::atomic<bool> g_offline = false;
std::atomic<bool> g_deterministic = false;

/// One exchange. Its caller sees nothing of the response until `Deliver`.
class Transfer {
public:
    Transfer(HttpRequest request, Http::Callback callback)
        : m_request(std::move(request)), m_callback(std::move(callback)) {
        if (g_offline) Fail(HttpResult::ConnectionError, "Cannot reach the network");
        // The library would take a bare path, as is left when no server is set, for the name of a host.
        const std::string_view url = m_request.Url;
        if (!Strings::Contains(url.substr(0, url.find('?')), "://")) Fail(HttpResult::ConnectionError, "No address");
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    ~Transfer() {
        if (m_handle) curl_multi_remove_handle(m_multi, m_handle);
        curl_easy_cleanup(m_handle);
        curl_slist_free_all(m_headers);
    }

    HttpCall Call() const { return HttpCall(m_state); }
    bool IsOver() const { return m_received.Result != HttpResult::InProgress || Call().IsDone(); }
    bool IsDue() const { return IsOver() && Time::FrameCount() != m_sentInFrame; }

    void Start(CURLM* multi) {
        if (m_handle || IsOver()) return;
        if (!AddHeaders()) return Fail(HttpResult::ConnectionError, "A header holds a line break");
        m_multi = multi;
        m_handle = curl_easy_init();
        Configure();
        if (curl_multi_add_handle(multi, m_handle) != CURLM_OK) Finish(CURLE_FAILED_INIT);
    }

    void Finish(CURLcode code) {
        if (IsOver()) return;
        if (code != CURLE_OK) {
            return Fail(code == CURLE_OPERATION_TIMEDOUT ? HttpResult::TimedOut : HttpResult::ConnectionError,
                        curl_easy_strerror(code));
        }
        long status = 0;
        curl_easy_getinfo(m_handle, CURLINFO_RESPONSE_CODE, &status);
        m_received.Status = static_cast<int>(status);
        m_received.Result = status < kFirstErrorStatus ? HttpResult::Success : HttpResult::ProtocolError;
        if (!m_received.Ok()) m_received.Error = "HTTP " + std::to_string(status);
        for (curl_header* header = nullptr; (header = curl_easy_nextheader(m_handle, CURLH_HEADER, -1, header));) {
            m_received.Headers.emplace_back(header->name, header->value);
        }
    }

    void Deliver() {
        if (Call().IsDone()) return;
        m_state->response = std::move(m_received);
        if (m_callback) Guarded(nullptr, [&] { m_callback(m_state->response); });
    }

private:
    void Fail(HttpResult result, std::string error) { m_received = {.Result = result, .Error = std::move(error)}; }

    bool AddHeaders() {
        m_headers = curl_slist_append(m_headers, "Expect:");
        for (const auto& [name, value] : m_request.Headers) {
            const std::string line = name + ": " + value;
            if (line.find_first_of("\r\n") != line.npos) return false;
            m_headers = curl_slist_append(m_headers, line.c_str());
        }
        return true;
    }

    void Configure() {
        const auto set = [&](CURLoption option, auto value) { curl_easy_setopt(m_handle, option, value); };
        set(CURLOPT_URL, m_request.Url.c_str());
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, kMaxRedirects);
        set(CURLOPT_REDIR_PROTOCOLS_STR, m_request.Url.starts_with("https:") ? "https" : "http,https");
        set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(0, Numbers::CeilToInt(m_request.Timeout * 1000))));
        set(CURLOPT_HTTPHEADER, m_headers);
        set(CURLOPT_PRIVATE, this);
        set(CURLOPT_WRITEDATA, this);
        set(CURLOPT_WRITEFUNCTION, &Receive);

        const std::string& method = m_request.Method;
        if (method == "HEAD") {
            set(CURLOPT_NOBODY, 1L);
        } else if (method != "GET") {
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_request.Body.size()));
            set(CURLOPT_POSTFIELDS, m_request.Body.data());
            if (method != "POST") set(CURLOPT_CUSTOMREQUEST, method.c_str());
        }
    }

    static size_t Receive(char* bytes, size_t, size_t count, void* transfer) {
        Transfer& self = *static_cast<Transfer*>(transfer);
        if (self.m_received.Body.size() + count > self.m_request.MaxResponseSize) {
            self.Fail(HttpResult::TooLarge, "The reply is too large");
            return 0;
        }
        self.m_received.Body.append(bytes, count);
        return count;
    }

    HttpRequest m_request;
    Http::Callback m_callback;
    std::shared_ptr<HttpCall::State> m_state = std::make_shared<HttpCall::State>();
    HttpResponse m_received;
    int64_t m_sentInFrame = Time::FrameCount();
    CURLM* m_multi = nullptr;
    CURL* m_handle = nullptr;
    curl_slist* m_headers = nullptr;
};

class HttpClient : public StageSystem {
public:
    HttpCall Send(HttpRequest request, Http::Callback callback) {
        Transfer& transfer =
            *m_transfers.emplace_back(std::make_unique<Transfer>(std::move(request), std::move(callback)));
        if (!g_deterministic) {
            transfer.Start(m_multi.get());
            Pump();
        }
        return transfer.Call();
    }

    void Tick(Phase phase) override {
        if (phase != Phase::Network || m_transfers.empty()) return;
        for (const auto& transfer : m_transfers) {
            transfer->Start(m_multi.get());
            if (g_deterministic) WaitFor(*transfer);
        }
        Pump();

        // Taken out first, because a callback may send another request.
        std::vector<std::unique_ptr<Transfer>> due;
        for (auto& transfer : m_transfers) {
            if (transfer->IsDue()) due.push_back(std::move(transfer));
        }
        std::erase(m_transfers, nullptr);
        for (const auto& transfer : due) transfer->Deliver();
    }

private:
    void Pump() {
        int count = 0;
        curl_multi_perform(m_multi.get(), &count);
        while (const CURLMsg* message = curl_multi_info_read(m_multi.get(), &count)) {
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            transfer->Finish(message->data.result);
        }
    }

    void WaitFor(const Transfer& transfer) {
        for (Pump(); !transfer.IsOver(); Pump()) curl_multi_poll(m_multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
    }

    static CURLM* OpenMulti() {
        [[maybe_unused]] static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
        return curl_multi_init();
    }

    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> m_multi{OpenMulti(), curl_multi_cleanup};
    std::vector<std::unique_ptr<Transfer>> m_transfers;
};

}  // namespace

bool HttpCall::IsDone() const {
    return Response().Result != HttpResult::InProgress;
}

const HttpResponse& HttpCall::Response() const {
    static const HttpResponse neverSent{.Result = HttpResult::Aborted, .Error = "Never sent"};
    return m_state ? m_state->response : neverSent;
}

void HttpCall::Abort() {
    if (!IsDone()) m_state->response = {.Result = HttpResult::Aborted, .Error = "Aborted"};
}

HttpCall::Awaiter HttpCall::operator co_await() const {
    return {Until([call = *this] { return call.IsDone(); }), *this};
}

namespace Http {

HttpCall Send(HttpRequest request) {
    return Send(std::move(request), nullptr, nullptr);
}

HttpCall Send(HttpRequest request, const Object* owner, Callback callback) {
    if (owner && callback) callback = Owned(owner, std::move(callback));
    return Stage::System<HttpClient>().Send(std::move(request), std::move(callback));
}

void SetOffline(bool offline) {
    g_offline = offline;
}
bool IsOffline() {
    return g_offline;
}
void SetDeterministic(bool deterministic) {
    g_deterministic = deterministic;
}

}  // namespace Http
