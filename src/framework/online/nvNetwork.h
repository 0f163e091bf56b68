#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Routine.h"

struct HttpResponse;

/// A reply's body, or nothing when the request failed.
using HttpReply = std::optional<std::string>;
using onRecvHTTP = std::function<void(const HttpReply&)>;

/// Nothing after a connection error, a time-out or an error status.
HttpReply ReplyOf(const HttpResponse& response);

/// Whether, and how, the device reaches the internet.
class nvNetwork {
public:
    static bool IsAvailable();
    /// 0 not reachable, 1 carrier data, 2 local area network.
    static int GetNetWorkType();
    static bool IsWIFI();

    /// A GET with no time-out, for the caller to start. The reply comes trimmed.
    static Routine GetHTTP(std::string url, onRecvHTTP onRecv);
};
