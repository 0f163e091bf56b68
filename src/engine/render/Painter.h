#pragma once

class DrawList;
struct Color;
struct Picture;

/// Hands draw lists to the graphics device, which must be there.
namespace Painter {

/// Into the window's back buffer.
void PaintScreen(const DrawList& list, int width, int height, const Color& background);

/// Into a buffer of its own, waiting until the device has finished.
void PaintOffscreen(const DrawList& list, int width, int height, const Color& background);
/// What `PaintOffscreen` last painted.
Picture ReadOffscreen();

}  // namespace Painter
