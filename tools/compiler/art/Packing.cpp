#include "Packing.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace content {
namespace {

/// Large enough that a family drawn together, such as all the pieces or all the people, fits on one page and so in
/// one draw call. Graphics processors of phones since 2013 take textures of this size.
constexpr int PageSide = 4096;
/// Everything sits on this grid, which keeps neighbours apart in the first two mipmaps of a page and of its light copy
/// at two thirds of its size: a texel of the page's second is 4 pixels of the page, one of the light copy's 6.
constexpr int Grid = PackingGrid;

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

/// Whether a group was already tried on this page, from its tallest member.
bool GroupStarted(const std::vector<std::size_t>& waiting, const std::vector<int>& groups, std::size_t at) {
    for (std::size_t earlier = 0; earlier < at; ++earlier)
        if (groups[waiting[earlier]] == groups[waiting[at]]) return true;
    return false;
}

std::optional<Packing> PackInGroups(const std::vector<PixelRect>& sizes, const std::vector<int>& groups, int padding);

}  // namespace

Packing Pack(const std::vector<PixelRect>& sizes, int padding) {
    return Pack(sizes, {}, padding);
}

Packing Pack(const std::vector<PixelRect>& sizes, const std::vector<int>& groups, int padding) {
    Packing loose = *PackInGroups(sizes, {}, padding);
    if (loose.pages.size() < 2 || groups.size() != sizes.size()) return loose;
    const std::optional<Packing> together = PackInGroups(sizes, groups, padding);
    return together && together->pages.size() <= loose.pages.size() ? *together : loose;
}

namespace {

/// With no groups each rectangle is a group of its own. None when a group is too large for a page.
std::optional<Packing> PackInGroups(const std::vector<PixelRect>& sizes, const std::vector<int>& groups, int padding) {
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
        std::vector<bool> placed(sizes.size());
        for (std::size_t first = 0; first < waiting.size(); ++first) {
            const std::size_t leader = waiting[first];
            if (placed[leader] || (!groups.empty() && first > 0 && GroupStarted(waiting, groups, first))) continue;
            // A group goes whole, or waits for the next page.
            const Skyline before = skyline;
            const PixelRect pageBefore = page;
            std::vector<std::size_t> members;
            bool fits = true;
            for (std::size_t next = first; next < waiting.size() && fits; ++next) {
                const std::size_t index = waiting[next];
                if (next != first && (groups.empty() || groups[index] != groups[leader])) continue;
                const PixelRect& size = sizes[index];
                const auto spot = skyline.Take(cells(size.width), cells(size.height));
                if (!spot) {
                    fits = false;
                    break;
                }
                packing.places[index] = {static_cast<int>(packing.pages.size()),
                                         {spot->x * Grid + padding, spot->y * Grid + padding, size.width, size.height}};
                page.width = std::max(page.width, (spot->x + spot->width) * Grid);
                page.height = std::max(page.height, (spot->y + spot->height) * Grid);
                members.push_back(index);
                if (groups.empty()) break;
            }
            if (fits) {
                for (const std::size_t index : members) placed[index] = true;
            } else {
                skyline = before;
                page = pageBefore;
            }
        }
        const auto taken = std::erase_if(waiting, [&](std::size_t index) { return placed[index]; });
        if (taken == 0) return std::nullopt;
        packing.pages.push_back(page);
    }
    return packing;
}

}  // namespace

}  // namespace content
