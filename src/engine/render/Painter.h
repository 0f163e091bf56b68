#pragma once

class DrawList;
class Texture;
struct Color;
struct Picture;

/// Hands draw lists to the graphics device, which must be there.
namespace Painter {

/// Into the window's back buffer.
void PaintScreen(const DrawList& list, int width, int height, const Color& background);

/// Into a buffer of its own, waiting until the device has finished.
void PaintOffscreen(const DrawList& list, int width, int height, const Color& background);
/// Into a target texture (see Texture::CreateTarget) of the list's size in pixels, its first row the top of the view.
void PaintInto(const DrawList& list, Texture& target, const Color& background);
/// What `PaintOffscreen` last painted.
Picture ReadOffscreen();

}  // namespace Painter
