#include "framework/online/nvNetwork.h"

#include "engine/core/Strings.h"
#include "engine/io/Http.h"
#include "platform/Device.h"
#include "platform/Platform.h"

HttpReply ReplyOf(const HttpResponse& response) {
    return response.Ok() ? HttpReply(response.Body) : std::nullopt;
}

bool nvNetwork::IsAvailable() {
    return Platform::Get<Device>().IsOnline();
}

int nvNetwork::GetNetWorkType() {
    return static_cast<int>(Platform::Get<Device>().NetworkReachability());
}

bool nvNetwork::IsWIFI() {
    return Platform::Get<Device>().NetworkReachability() == Reachability::LocalAreaNetwork;
}

Routine nvNetwork::GetHTTP(std::string url, onRecvHTTP onRecv) {
    constexpr float kNoTimeOut = 24 * 60 * 60;
    HttpReply reply = ReplyOf(co_await Http::Send(HttpRequest::Get(url, kNoTimeOut)));
    if (reply) reply = Strings::Trim(*reply);
    if (onRecv) onRecv(reply);
}
