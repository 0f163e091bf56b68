#pragma once

#include <string>
#include <string_view>

/// The OpenGL ES 3 context that everything is drawn with. A window brings its own; without one, a context that needs
/// no display is made the first time a picture is asked for.
namespace GraphicsDevice {

/// A driver that draws on the processor runs threads of its own, as the unpacking of pages does, and each thread
/// would take a heap of its own, with free room in it that the others cannot use: all of them share two. To be called
/// first in `main`, before any thread starts.
void ShareHeaps();

/// Tells whether there is a context, making the display-less one if need be. Logs why not, once.
bool Acquire();

/// For a window: its context has just been made current, or is about to be destroyed.
void Attach();
void Detach();

/// Destroys the display-less context, if that is the current one, and all that was made on it; the next Acquire makes
/// another. For a process that plays one game after another, each from a start without a device, as the tests do.
void Release();

/// Identifies the current context, or is 0. Objects made under another number are gone.
unsigned Context();

/// Whether the current context samples pictures held in blocks (DXT5) as they are. Where it does not, packaged pages
/// are kept in the other form of blocks where it takes that (see TakesEtcBlocks), else unpacked as they are read.
bool TakesBlocks();
/// Whether the current context samples pictures held in the other form of blocks (ETC2 colour with EAC alpha) as they
/// are, as every OpenGL ES 3 context does.
bool TakesEtcBlocks();
/// Which forms of blocks the game may use, of those that the device takes: "dxt5", "etc2", both with a comma between,
/// or "none"; nothing names those of the environment's QUAYSIDE_BLOCKS, or all when it is not set, as at the start. For
/// measuring and testing what a device that lacks one takes; pages already on the device are not read again.
void AllowBlocks(std::string_view forms);

/// The renderer's name and version, for logs.
std::string Description();

/// Whether the current context draws on the processor, with threads of its own, as a software renderer does. Such a
/// one starts on what it has been sent only when told to or when the frame ends.
bool DrawsOnProcessor();

}  // namespace GraphicsDevice
