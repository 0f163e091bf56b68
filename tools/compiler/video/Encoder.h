#pragma once

#include "../art/Picture.h"

namespace content {

/// A silent MP4 file of `count` frames. `draw` paints a frame on a blank picture, and is called on several threads.
std::string EncodeVideo(int width, int height, int framesPerSecond, int count,
                        const std::function<void(int frame, const Picture&)>& draw);

}  // namespace content
