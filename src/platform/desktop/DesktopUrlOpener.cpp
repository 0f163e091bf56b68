#include <SDL.h>

#include "engine/core/Log.h"
#include "platform/Platform.h"
#include "platform/UrlOpener.h"

namespace {

/// SDL hands the address to xdg-open as one argument, with no shell between. A run with no window only logs.
class DesktopUrlOpener final : public UrlOpener {
    bool Launch(const std::string& url) override {
        // The query may hold a player's ids.
        Log::Info("[UrlOpener] {}", url.substr(0, url.find('?')));
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driver || std::string_view(driver) == "offscreen" || SDL_OpenURL(url.c_str()) == 0) return true;
        Log::Warning("[UrlOpener] No browser opened: {}", SDL_GetError());
        return false;
    }
};

}  // namespace

PLATFORM_SERVICE(UrlOpener, DesktopUrlOpener);
