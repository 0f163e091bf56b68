#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace content {

/// Gives the bytes of an MP4 file. `frame(n)` gives the 0xAARRGGBB pixels of frame n, rows from the top.
std::string EncodeVideo(int width, int height, int framesPerSecond, int frames,
                        const std::function<const std::uint32_t*(int)>& frame);

}  // namespace content
