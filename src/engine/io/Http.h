#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Routine.h"

/// Names and values, in order.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string Method = "GET";
    /// Only http and https are spoken.
    std::string Url;
    HttpFields Headers;
    std::string Body;
    /// For the whole exchange, in real seconds.
    float Timeout = 30;
    size_t MaxResponseSize = 32 << 20;

    static HttpRequest Get(std::string url, float timeout = 30);
    static HttpRequest Post(std::string url, std::string body, std::string contentType, float timeout = 30);
    /// Posts the fields URL-encoded.
    static HttpRequest PostForm(std::string url, const HttpFields& fields, float timeout = 30);
};

enum class HttpResult { InProgress, Success, ConnectionError, TimedOut, ProtocolError, TooLarge, Aborted };

struct HttpResponse {
    /// `ProtocolError` is a status of 400 or more; the body is still there.
    HttpResult Result = HttpResult::InProgress;
    int Status = 0;
    std::string Body;
    HttpFields Headers;
    /// Empty on success. Never holds the address, whose query may be secret.
    std::string Error;

    bool Ok() const { return Result == HttpResult::Success; }
    /// Ignores letter case. Empty when absent.
    std::string Header(std::string_view name) const;
};

/// A request under way. Copies share it; dropping them all does not stop it.
class HttpCall {
public:
    struct State;

    HttpCall() = default;
    explicit HttpCall(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    bool IsDone() const;
    const HttpResponse& Response() const;
    /// Ends it with `HttpResult::Aborted`. Its callback is not called.
    void Abort();

    struct Awaiter;
    Awaiter operator co_await() const;

private:
    std::shared_ptr<State> m_state;
};

struct HttpCall::Awaiter : Wait {
    HttpResponse await_resume() const { return call.Response(); }

    HttpCall call;
};

/// The HTTP client. A request never answers inside `Send`, always on a later frame, on the main thread. Certificates
/// are verified. In a routine: `const HttpResponse reply = co_await Http::Send(HttpRequest::Get(url));`.
namespace Http {

using Callback = std::function<void(const HttpResponse&)>;

HttpCall Send(HttpRequest request);
/// The callback is skipped once its owner is gone. With a null owner it lasts as long as the stage.
HttpCall Send(HttpRequest request, const Object* owner, Callback callback);

/// While offline, every request fails with `HttpResult::ConnectionError`.
void SetOffline(bool offline);
bool IsOffline();
/// Makes each frame wait for the requests under way, one after another in the order of sending, so that a run repeats.
void SetDeterministic(bool deterministic);

}  // namespace Http
