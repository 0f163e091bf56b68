#pragma once

#include <optional>

#include "engine/render/Picture.h"

class Node;

/// Draws the current stage. Apart from settling a pending layout, drawing changes nothing that the game can see.
namespace Renderer {

struct Stats {
    int drawCalls = 0;
    int triangles = 0;
    int graphics = 0;  ///< Those that were in view.
    /// What the frame fills, in screens: all that its triangles cover, what of that blends, and what was drawn again
    /// into the kept picture of the screen before it stood in.
    float filled = 0;
    float blended = 0;
    float repainted = 0;
};

/// Does a frame's batching and no more; this needs no graphics device.
Stats Prepare();

/// Draws into the back buffer of the open window.
Stats DrawScreen();

/// Draws at the stage's screen size with no window, and waits until the device is done. Nothing if there is no device.
std::optional<Stats> DrawOffscreen();

/// What the screen shows. Nothing if there is no device.
std::optional<Picture> Screenshot();

/// Draws `root` and its active descendants alone, on a transparent ground, wherever they stand and whatever is above
/// them. `area` is in the local space of `root`. Nothing if there is no device or the size is not 1 to 4096 a side.
/// With `until`, what is drawn from that node's first graphic on is left out: what lies beneath it alone.
std::optional<Picture> Capture(Node& root, const Rect& area, int width, int height, const Node* until = nullptr);

}  // namespace Renderer
