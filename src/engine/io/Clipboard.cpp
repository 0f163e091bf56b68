#include "engine/io/Clipboard.h"

#include <SDL.h>

#include <memory>

namespace Clipboard {
namespace {

std::string ownText;

}  // namespace

std::string Text() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return ownText;
    const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void SetText(std::string text) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
    ownText = std::move(text);
}

}  // namespace Clipboard
