#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/render/Picture.h"

class Node;
class Texture;
struct Color;

/// Draws the current stage. Apart from settling a pending layout, drawing changes nothing that the game can see.
namespace Renderer {

struct Stats {
    int drawCalls = 0;  ///< The screen's, and those that painted the kept pictures of it again.
    int triangles = 0;
    int graphics = 0;  ///< Those that were in view.
    /// What the frame fills, in screens: all that its triangles cover, what of that blends, and what was drawn again
    /// into the kept picture of the screen before it stood in.
    float filled = 0;
    float blended = 0;
    float repainted = 0;
};

/// What the last frame drawn cost the device, by its parts, for finding out what makes a frame heavy.
struct Cost {
    float filled = 0;     ///< As in Stats: the screens that the frame's triangles fill.
    float blended = 0;    ///< As in Stats: the part of that drawn with blending.
    float shaded = 0;     ///< The part of that drawn with a shader other than the plain one.
    float shrunk = 0;     ///< The part of that read from the smaller copies of pages.
    float onPixels = 0;   ///< The part of that read a texel a pixel, from the nearest texel alone.
    float repainted = 0;  ///< As in Stats: what was drawn again into the kept picture (or its dimmed copy), in screens.
    float patched = 0;    ///< The area drawn over the kept picture where what it shows has changed, in screens.
    float copiedBack = 0;  ///< The part of that copied back into the picture once painted, in screens.
    int meshesBuilt = 0;   ///< Graphics whose meshes were built since the frame before.
    /// Milliseconds spent batching (with the kept picture's marks), painting the kept picture, and painting the frame.
    double batchMs = 0, repaintMs = 0, paintMs = 0;
    bool keptMade = false;       ///< The kept picture was painted whole.
    bool keptGivenUp = false;    ///< The kept picture's memory was given up.
    bool roomGivenBack = false;  ///< The free room inside the heaps went back before the picture was made anew.
    /// A window that fades in was painted into a layer of its own, which stands for it as it fades; the layer was
    /// painted again where the window changed; or it was given up, the window drawn as it is for the rest of its fade.
    bool layerMade = false, layerMended = false, layerDropped = false;
    /// The layer's picture showed the same window from the last time that it faded in, in the same place, and was
    /// painted only where the window has changed since.
    bool layerKept = false;
};
/// Of the frame last drawn (not prepared). It takes a walk through its triangles, so ask only when measuring.
Cost LastCost();
/// What the last screen built was made of, a graphic a line, for finding out what makes a frame heavy.
std::string DescribeLast();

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
/// The same, painted over `background` straight into a target texture (see Texture::CreateTarget), at its size, so
/// that no copy of the pixels is kept beside the device's. False, and nothing painted, if there is no device or the
/// target is not 1 to 4096 a side.
bool CaptureInto(Texture& target, Node& root, const Rect& area, const Color& background, const Node* until = nullptr);
/// A target texture for a still of the screen, `width` by `height`, to be painted whole (see CaptureInto), that will
/// stand for all that lies under the windows over it, as a show's frozen backdrop does: the texture of the picture
/// kept of the screen as it stands, where it is that size, which the renderer forgets; else a new one, once the
/// pictures kept of the screen have given their room on the device up, so that the still does not take its memory
/// beside them.
std::shared_ptr<Texture> TargetForAStill(int width, int height);

}  // namespace Renderer
