#include "platform/WebView.h"

#include <algorithm>

#include "engine/core/Strings.h"

namespace WebAddresses {

std::string HostOf(std::string_view url) {
    const std::string lower = Strings::ToLower(url.substr(0, 8));
    size_t start = 0;
    if (lower.starts_with("https://")) {
        start = 8;
    } else if (lower.starts_with("http://")) {
        start = 7;
    } else {
        return {};
    }
    std::string_view rest = url.substr(start);
    // A browser ends the host at a backslash as at a slash: "https://elsewhere\\.allowed.example/" goes elsewhere.
    rest = rest.substr(0, rest.find_first_of("/?#\\"));
    // No user names: "https://allowed.example@elsewhere" goes elsewhere.
    if (rest.find('@') != std::string_view::npos) return {};
    if (rest.starts_with('[')) {
        const size_t close = rest.find(']');
        return close == std::string_view::npos ? std::string() : Strings::ToLower(rest.substr(1, close - 1));
    }
    return Strings::ToLower(rest.substr(0, rest.find(':')));
}

bool IsLoopback(std::string_view host) {
    return host == "127.0.0.1" || host == "localhost" || host == "::1";
}

bool IsAllowed(std::string_view url, const std::vector<std::string>& hosts) {
    if (std::ranges::any_of(url, [](unsigned char byte) { return byte <= ' ' || byte == 0x7f; })) return false;
    const std::string host = HostOf(url);
    if (host.empty()) return false;
    const bool secure = Strings::ToLower(url.substr(0, 8)).starts_with("https://");
    return std::ranges::any_of(hosts, [&](const std::string& allowed) {
        const std::string wanted = Strings::ToLower(allowed);
        if (wanted.empty()) return false;
        const bool same = host == wanted || (host.size() > wanted.size() && host.ends_with("." + wanted));
        if (!same) return false;
        return secure || (IsLoopback(host) && host == wanted);
    });
}

std::string ForLog(std::string_view url) {
    return std::string(url.substr(0, url.find_first_of("?#")));
}

}  // namespace WebAddresses
