#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/io/HttpMessage.h"
#include "engine/scene/Routine.h"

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
