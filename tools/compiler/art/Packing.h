#pragma once

#include "Bitmap.h"

namespace content {

struct Packing {
    struct Place {
        int page = 0;
        PixelRect rect;
    };
    std::vector<PixelRect> pages;
    std::vector<Place> places;  ///< In the order of the sizes given.
};

/// Lays rectangles of the given sizes on as few and as small pages as it can, with `padding` all round each.
Packing Pack(const std::vector<PixelRect>& sizes, int padding);

}  // namespace content
