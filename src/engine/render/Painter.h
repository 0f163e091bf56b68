#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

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
/// The same, upright as a window's back buffer is: its first row is the bottom of the view.
void PaintOffscreenUpright(const DrawList& list, int width, int height, const Color& background);
/// A block of pixels, counted from the top left.
struct PixelArea {
    int x = 0, y = 0, width = 0, height = 0;
};

/// Into a target texture (see Texture::CreateTarget), its first row the top of the view, leaving all but `area` alone.
/// Without `clear`, what the list does not cover within the area keeps its colours too.
void PaintInto(const DrawList& list, Texture& target, const Color& background, const PixelArea& area,
               bool clear = true);
/// The device's name of the texture that drawing into targets still holds, or 0: between paints, none.
unsigned HeldTarget();
/// A software renderer, and some drivers, make each way of drawing (a program with its blending and sampling, the
/// kind of picture that it reads and what it draws into) the first time that it is drawn, which costs that frame
/// milliseconds. This makes the next of the ways that the game's screens usually draw, and of those drawn so far into
/// the screen and not yet into a picture of it or the other way round: one at a time, just after a frame is painted
/// into the framebuffer still bound. It draws no pixel. False when none was left to make.
bool MakeNextWay();
/// How many ways of drawing have been made so far, ahead or as they were first drawn: what a moment of play should
/// not wait for.
std::uint64_t WaysMade();
/// How many times a list's backdrop (see DrawList::SetBackdrop) has been copied onto the target in place of drawing
/// it.
std::uint64_t PicturesCopied();
/// How many times what a list painted within its copy-back areas (see DrawList::SetCopyBack) has been copied back into
/// the picture that it stands for.
std::uint64_t PicturesCopiedBack();
/// How many of those copies the device turned down, perhaps after some of the areas were copied.
std::uint64_t CopiesBackFailed();
/// A renderer that draws on the processor lays out all that it is sent before its threads paint any of it, unless it
/// is told to start: the batch of `list` after which it is told, once the batches sent cover two fifths of the view,
/// where what is left to send then takes long enough to spare more than a pass of its own costs; none otherwise.
std::optional<std::size_t> StartPaintingAfter(const DrawList& list);
/// What `PaintOffscreen` last painted.
Picture ReadOffscreen();

}  // namespace Painter
