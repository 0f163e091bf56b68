#pragma once

#include <string>

#include "engine/core/Event.h"

/// The keyboard that a phone draws over the bottom of the screen while a text is edited. Heights are in screen
/// pixels. A device whose keyboard is not drawn on the screen never shows it, so nothing makes way for it.
class Keyboard {
public:
    struct Options {
        bool Autocorrection = false;
        bool Multiline = false;
        bool Secure = false;
        bool Alert = false;
        std::string Placeholder;
    };

    virtual ~Keyboard() = default;

    /// Asks for the keyboard for a text. It shows a little later, when it has slid in.
    virtual void Open(const std::string& text, const Options& options) = 0;
    virtual void Close() = 0;
    virtual bool IsVisible() const = 0;
    /// The height that the keyboard covers, or 0 when the device does not tell.
    virtual float AreaHeight() const = 0;
    /// The screen's height less that of the window's visible frame, where the system reports the frame; else 0.
    virtual float WindowFrameGap() const = 0;

    Event<> OnShown;
    Event<> OnHidden;
    /// The new height, when the keyboard grows or shrinks while shown (a bar of suggestions, another layout).
    Event<float> OnHeightChanged;
};
