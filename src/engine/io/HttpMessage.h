#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
