#include "platform/UrlOpener.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

bool UrlOpener::Open(std::string_view url) {
    const std::string start = Strings::ToLower(url.substr(0, 8));
    const bool isWeb = start.starts_with("http://") || start.starts_with("https://");
    if (!isWeb || std::ranges::any_of(url, [](unsigned char byte) { return byte < ' '; })) {
        Log::Warning("[UrlOpener] Refused to open an address that is not a web page");
        return false;
    }
    return Launch(std::string(url));
}
