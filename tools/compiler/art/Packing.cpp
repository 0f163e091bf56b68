#include "Packing.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace content {
namespace {

constexpr int PageSide = 2048;
/// Everything sits on this grid, which keeps neighbours apart in the first two mipmaps.
constexpr int Grid = 4;

/// A page, in grid cells, as the height already filled in each column.
struct Skyline {
    std::optional<PixelRect> Take(int width, int height) {
        std::optional<PixelRect> best;
        for (int x = 0; x + width <= std::ssize(filled); ++x) {
            if (x > 0 && filled[x] == filled[x - 1]) continue;
            const int y = *std::max_element(filled.begin() + x, filled.begin() + x + width);
            if (y + height <= limit && (!best || y < best->y)) best = PixelRect{x, y, width, height};
        }
        if (best) std::fill_n(filled.begin() + best->x, width, best->y + height);
        return best;
    }

    std::vector<int> filled;
    int limit;
};

}  // namespace

Packing Pack(const std::vector<PixelRect>& sizes, int padding) {
    const auto cells = [&](int pixels) { return (pixels + 2 * padding + Grid - 1) / Grid; };
    std::vector<std::size_t> waiting(sizes.size());
    std::iota(waiting.begin(), waiting.end(), 0);
    std::ranges::sort(waiting, std::greater(), [&](auto i) { return std::tuple(sizes[i].height, sizes[i].width, i); });

    Packing packing{{}, std::vector<Packing::Place>(sizes.size())};
    while (!waiting.empty()) {
        int widest = 0;
        double area = 0;
        for (const std::size_t index : waiting) {
            widest = std::max(widest, cells(sizes[index].width));
            area += cells(sizes[index].width) * cells(sizes[index].height);
        }
        const int columns = std::max(widest, std::min(PageSide / Grid, static_cast<int>(std::sqrt(area * 1.2))));
        Skyline skyline{std::vector<int>(columns), std::max(PageSide / Grid, cells(sizes[waiting[0]].height))};

        PixelRect page;
        std::erase_if(waiting, [&](std::size_t index) {
            const PixelRect& size = sizes[index];
            const auto spot = skyline.Take(cells(size.width), cells(size.height));
            if (!spot) return false;
            packing.places[index] = {static_cast<int>(packing.pages.size()),
                                     {spot->x * Grid + padding, spot->y * Grid + padding, size.width, size.height}};
            page.width = std::max(page.width, (spot->x + spot->width) * Grid);
            page.height = std::max(page.height, (spot->y + spot->height) * Grid);
            return true;
        });
        packing.pages.push_back(page);
    }
    return packing;
}

}  // namespace content
