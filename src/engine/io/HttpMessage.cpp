#include "engine/io/HttpMessage.h"

#include "engine/core/Codecs.h"
#include "engine/core/Strings.h"

HttpRequest HttpRequest::Get(std::string url, float timeout) {
    return {.Url = std::move(url), .Timeout = timeout};
}

HttpRequest HttpRequest::Post(std::string url, std::string body, std::string contentType, float timeout) {
    return {"POST", std::move(url), {{"Content-Type", std::move(contentType)}}, std::move(body), timeout};
}

HttpRequest HttpRequest::PostForm(std::string url, const HttpFields& fields, float timeout) {
    std::vector<std::string> pairs;
    for (const auto& [name, value] : fields) pairs.push_back(Codecs::UrlEscape(name) + "=" + Codecs::UrlEscape(value));
    return Post(std::move(url), Strings::Join("&", pairs), "application/x-www-form-urlencoded", timeout);
}

std::string HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : Headers) {
        if (Strings::EqualsIgnoreCase(key, name)) return value;
    }
    return {};
}
