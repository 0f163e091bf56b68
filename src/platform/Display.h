#pragma once

#include "engine/core/Math.h"

enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

/// What the device knows about its screen beyond the size.
class Display {
public:
    virtual ~Display() = default;

    /// The part that no cut-out or rounded corner hides, in pixels from the bottom left.
    virtual Rect SafeArea() const = 0;
    virtual ScreenOrientation Orientation() const = 0;
    virtual float Dpi() const = 0;
};
