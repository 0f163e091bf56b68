#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/core/AtlasPage.h"
#include "engine/core/TextureBlocks.h"

namespace {

using Pixels = std::vector<std::uint8_t>;

/// Premultiplied RGBA from a function of the pixel's place, straight alpha.
Pixels Make(int width, int height, const std::function<std::array<int, 4>(int, int)>& colour) {
    Pixels pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto [r, g, b, a] = colour(x, y);
            for (const int channel : {r, g, b}) pixels.push_back(AtlasPage::Premultiplied(channel, a));
            pixels.push_back(static_cast<std::uint8_t>(a));
        }
    return pixels;
}

Pixels RoundTrip(int width, int height, const Pixels& pixels) {
    const Pixels blocks = TextureBlocks::Encode(width, height, pixels);
    EXPECT_EQ(blocks.size(), TextureBlocks::Bytes(width, height));
    Pixels back(pixels.size());
    TextureBlocks::Decode(width, height, blocks.data(), back.data());
    return back;
}

int WorstDifference(const Pixels& a, const Pixels& b) {
    int worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
    return worst;
}

TEST(TextureBlocks, KeepWhatFlatArtIsMadeOf) {
    struct Case {
        std::string what;
        int width, height;
        std::function<std::array<int, 4>(int, int)> colour;
        int most;  // The largest difference in any channel.
    };
    const std::vector<Case> cases{
        {"one colour that 5-6-5 bits hold", 8, 8, [](int, int) { return std::array{255, 0, 255, 255}; }, 0},
        {"any one colour", 8, 8, [](int, int) { return std::array{128, 77, 200, 255}; }, 4},
        {"an outline beside its fill", 8, 8,
         [](int x, int) { return x % 4 == 0 ? std::array{0, 0, 0, 255} : std::array{255, 255, 0, 255}; }, 0},
        {"a hard edge to nothing", 8, 8,
         [](int x, int y) { return x + y < 6 ? std::array{255, 0, 0, 255} : std::array{0, 0, 0, 0}; }, 0},
        {"a soft edge, whose colour fades with its alpha", 16, 4,
         [](int x, int) { return std::array{250, 200, 30, x * 17}; }, 12},
        {"a gradient", 16, 16, [](int x, int) { return std::array{x * 16, 128, 255 - x * 16, 255}; }, 12},
        // Sides that are not multiples of 4: the blocks at the edges repeat the last row and column.
        {"an odd size", 6, 5, [](int x, int) { return std::array{x * 40, x * 40, 0, 255}; }, 8},
    };
    for (const Case& test : cases) {
        const Pixels pixels = Make(test.width, test.height, test.colour);
        const Pixels back = RoundTrip(test.width, test.height, pixels);
        EXPECT_LE(WorstDifference(pixels, back), test.most) << test.what;
        // A colour drawn brighter than its alpha would let what lies under it show through as a light fringe.
        for (std::size_t at = 0; at < back.size(); at += 4)
            EXPECT_LE(std::max({back[at], back[at + 1], back[at + 2]}), back[at + 3] + 4) << test.what << " at " << at;
    }
}

TEST(TextureBlocks, APageInBlocksGivesItsLevelsAsBlocksOrAsPixels) {
    constexpr int kWidth = 64,
                  kHeight = 600;  // Taller than is unpacked at once; the last level ends in part of a block.
    const Pixels pixels = Make(kWidth, kHeight, [](int x, int y) { return std::array{x * 4, y % 256, 90, 255}; });
    const std::string page = AtlasPage::Encode(kWidth, kHeight, pixels, true);
    const AtlasPage::Size size = AtlasPage::ReadSize(page).value();
    EXPECT_TRUE(size.blocks);
    EXPECT_EQ(size.levels, AtlasPage::kLevels);
    EXPECT_LT(page.size(), AtlasPage::Encode(kWidth, kHeight, pixels).size());

    AtlasPage::Size decoded;
    const Pixels whole = AtlasPage::Decode(page, decoded).value();
    ASSERT_EQ(whole.size(), (AtlasPage::Size{kWidth, kHeight, 3}.Bytes()));
    EXPECT_LE(WorstDifference(Pixels(whole.begin(), whole.begin() + kWidth * kHeight * 4), pixels), 8);

    // As blocks, each level whole, in rows of blocks; as pixels, the same as Decode gives.
    Pixels blocks, rows;
    std::vector<int> nextRow(3, 0);
    ASSERT_TRUE(AtlasPage::DecodeRows(
        page, 3,
        [&](int level, int top, int count, const std::uint8_t* data) {
            EXPECT_EQ(top, nextRow[level]);
            EXPECT_TRUE(top % 4 == 0 && (count % 4 == 0 || top + count == kHeight >> level)) << level << " " << top;
            nextRow[level] = top + count;
            blocks.insert(blocks.end(), data, data + TextureBlocks::Bytes(kWidth >> level, count));
        },
        true));
    EXPECT_EQ(nextRow, (std::vector<int>{kHeight, kHeight / 2, kHeight / 4}));
    EXPECT_EQ(blocks.size(), size.Bytes());
    // Unpacked at once, the same blocks; only into a buffer of exactly their size, and not from a cut page.
    Pixels into(size.Bytes());
    ASSERT_TRUE(AtlasPage::DecodeInto(page, into));
    EXPECT_EQ(into, blocks);
    Pixels larger(size.Bytes() + 16);
    EXPECT_FALSE(AtlasPage::DecodeInto(page, larger));
    EXPECT_FALSE(AtlasPage::DecodeInto(page, std::span(into).first(size.Bytes() - 16)));
    EXPECT_FALSE(AtlasPage::DecodeInto(std::string_view(page).substr(0, page.size() - 5), into));
    ASSERT_TRUE(AtlasPage::DecodeRows(page, 3, [&](int level, int, int count, const std::uint8_t* data) {
        rows.insert(rows.end(), data, data + static_cast<std::size_t>(count) * (kWidth >> level) * 4);
    }));
    EXPECT_EQ(rows, whole);

    // Only pages with their smaller copies are put in blocks; a header that claims blocks for others is refused.
    EXPECT_FALSE(AtlasPage::ReadSize(AtlasPage::Encode(6, 6, Pixels(6 * 6 * 4, 255), true)).value().blocks);
    std::string odd = page;
    odd[7] = 66;  // The width, 66.
    EXPECT_FALSE(AtlasPage::ReadSize(odd));
    EXPECT_FALSE(AtlasPage::DecodeRows(
        std::string_view(page).substr(0, page.size() - 5), 3, [](int, int, int, const std::uint8_t*) {}, true));
}

}  // namespace
