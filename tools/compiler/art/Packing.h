#pragma once

#include "Bitmap.h"

namespace content {

/// Rectangles are laid in cells of this many pixels a side, each cell taken by one rectangle alone.
constexpr int PackingGrid = 12;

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

/// The same, but when the rectangles take more than one page, those of one group are kept on one page where that costs
/// no extra page, since the parts of one picture are drawn together. `groups` has a number for each size.
Packing Pack(const std::vector<PixelRect>& sizes, const std::vector<int>& groups, int padding);

}  // namespace content
