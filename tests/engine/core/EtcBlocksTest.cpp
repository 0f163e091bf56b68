#include "engine/core/EtcBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/core/AtlasPage.h"
#include "engine/core/TextureBlocks.h"

namespace {

using Pixels = std::vector<std::uint8_t>;
using Rgba = std::array<int, 4>;

/// Premultiplied RGBA from a function of the pixel's place, straight alpha.
Pixels Make(int width, int height, const std::function<Rgba(int, int)>& colour) {
    Pixels pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto [r, g, b, a] = colour(x, y);
            for (const int channel : {r, g, b}) pixels.push_back(AtlasPage::Premultiplied(channel, a));
            pixels.push_back(static_cast<std::uint8_t>(a));
        }
    return pixels;
}

int WorstDifference(const Pixels& a, const Pixels& b) {
    int worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
    return worst;
}

TEST(EtcBlocks, KeepWhatFlatArtIsMadeOf) {
    struct Case {
        std::string what;
        int width, height;
        std::function<Rgba(int, int)> colour;
        int most;  // The largest difference in any channel.
    };
    const std::vector<Case> cases{
        {"nothing", 8, 8, [](int, int) { return Rgba{0, 0, 0, 0}; }, 0},
        {"white", 8, 8, [](int, int) { return Rgba{255, 255, 255, 255}; }, 0},
        {"any one colour", 8, 8, [](int, int) { return Rgba{128, 77, 200, 255}; }, 2},
        {"an outline beside its fill", 8, 8,
         [](int x, int) { return x % 4 == 0 ? Rgba{0, 0, 0, 255} : Rgba{255, 255, 0, 255}; }, 0},
        {"a hard edge between two colours across the blocks", 12, 8,
         [](int x, int y) { return x + 2 * y < 11 ? Rgba{230, 60, 40, 255} : Rgba{40, 90, 220, 255}; }, 12},
        {"a hard edge to nothing", 8, 8,
         [](int x, int y) { return x + y < 6 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 0, 0}; }, 0},
        {"a soft edge, whose colour fades with its alpha", 16, 4, [](int x, int) { return Rgba{250, 200, 30, x * 17}; },
         10},
        {"a gradient", 16, 16, [](int x, int y) { return Rgba{x * 16, 128 + y * 4, 255 - x * 16, 255}; }, 4},
        {"a shaded ball's edge", 16, 16,
         [](int x, int y) {
             const int d = (x - 8) * (x - 8) + (y - 8) * (y - 8);
             return d < 40 ? Rgba{255 - d * 3, 180 - d * 2, 40, 255} : Rgba{0, 0, 0, 0};
         },
         40},
        // Sides that are not multiples of 4: the blocks at the edges repeat the last row and column.
        {"an odd size", 6, 5, [](int x, int) { return Rgba{x * 40, x * 40, 0, 255}; }, 8},
    };
    for (const Case& test : cases) {
        const Pixels pixels = Make(test.width, test.height, test.colour);
        const Pixels blocks = EtcBlocks::Encode(test.width, test.height, pixels);
        ASSERT_EQ(blocks.size(), EtcBlocks::Bytes(test.width, test.height)) << test.what;
        Pixels back(pixels.size());
        EtcBlocks::Decode(test.width, test.height, blocks.data(), back.data());
        EXPECT_LE(WorstDifference(pixels, back), test.most) << test.what;
        // A colour drawn brighter than its alpha would let what lies under it show through as a light fringe.
        for (std::size_t at = 0; at < back.size(); at += 4)
            EXPECT_LE(std::max({back[at], back[at + 1], back[at + 2]}), back[at + 3] + 4) << test.what << " at " << at;
    }
}

// Each block is packed alone: one that leaned a flat fill's colour a little up across itself, and the next a little
// down, would lay a ripple of the blocks' width over the fill, which shows far more than a colour a step off.
TEST(EtcBlocks, AFillStaysFlatAndAShallowGradientRisesWithoutARipple) {
    const auto back = [](const Pixels& pixels) {
        const Pixels blocks = EtcBlocks::Encode(32, 8, pixels);
        Pixels unpacked(pixels.size());
        EtcBlocks::Decode(32, 8, blocks.data(), unpacked.data());
        return unpacked;
    };
    const Pixels fill = back(Make(32, 8, [](int, int) { return Rgba{245, 175, 63, 255}; }));
    for (std::size_t at = 4; at < fill.size(); ++at) EXPECT_EQ(fill[at], fill[at % 4]) << at;
    EXPECT_LE(WorstDifference(fill, Make(32, 8, [](int, int) { return Rgba{245, 175, 63, 255}; })), 2);
    const Pixels gradient = back(Make(32, 8, [](int x, int) { return Rgba{100 + x, 150 + x / 2, 40, 255}; }));
    for (int y = 0; y < 8; ++y)
        for (int x = 1; x < 32; ++x)
            for (int c = 0; c < 2; ++c)
                EXPECT_GE(gradient[(y * 32 + x) * 4 + c], gradient[(y * 32 + x - 1) * 4 + c]) << x << "," << y;
}

/// The pixels of a block, row by row.
std::array<Rgba, 16> DecodeOne(const std::array<std::uint8_t, 16>& block) {
    Pixels pixels(64);
    EtcBlocks::Decode(4, 4, block.data(), pixels.data());
    std::array<Rgba, 16> decoded{};
    for (std::size_t i = 0; i < 16; ++i)
        decoded[i] = {pixels[i * 4], pixels[i * 4 + 1], pixels[i * 4 + 2], pixels[i * 4 + 3]};
    return decoded;
}

/// Blocks put together bit by bit, each way of holding colour with the alphas of one table: what the device draws.
TEST(EtcBlocks, UnpackEachWayAsTheDeviceDoes) {
    // Alpha 100 in steps of 2 by the fourth table, each pixel down the columns taking the next offset in turn; and one
    // of 250 in steps of 10, all up by 14 and past 255, but the first pixel down by 15.
    constexpr std::array<std::uint8_t, 8> kAlphas{100, 0x23, 0x05, 0x39, 0x77, 0x05, 0x39, 0x77};
    constexpr std::array<int, 8> kAlphaByCode{96, 92, 88, 74, 102, 106, 110, 124};
    constexpr std::array<std::uint8_t, 8> kHighAlphas{250, 0xa0, 0x7f, 0xff, 0xff, 0xff, 0xff, 0xff};
    const auto block = [](const std::array<std::uint8_t, 8>& alphas, std::array<std::uint8_t, 8> colour) {
        std::array<std::uint8_t, 16> bytes{};
        std::ranges::copy(alphas, bytes.begin());
        std::ranges::copy(colour, bytes.begin() + 8);
        return bytes;
    };
    struct Case {
        std::string what;
        std::array<std::uint8_t, 16> block;
        std::function<Rgba(int x, int y)> expected;
    };
    const std::vector<Case> cases{
        {"two colours apart, side by side: the left by -8 and -2, the right by +183 and +47",
         block(kAlphas, {0xa3, 0x5c, 0x0f, 0x1c, 0x00, 0xff, 0x0f, 0x0f}),
         [&](int x, int y) {
             constexpr std::array<Rgba, 4> kColumns{
                 {{162, 77, 0, 0}, {168, 83, 0, 0}, {234, 255, 255, 0}, {98, 251, 255, 0}}};
             Rgba pixel = kColumns[static_cast<std::size_t>(x)];
             pixel[3] = kAlphaByCode[static_cast<std::size_t>((x * 4 + y) % 8)];
             return pixel;
         }},
        {"a colour and an offset, one above the other: +9, -9, then +80, -80",
         block(kHighAlphas, {0xa5, 0x53, 0xf8, 0x57, 0xaa, 0xaa, 0xcc, 0xcc}),
         [](int x, int y) {
             constexpr std::array<Rgba, 4> kRows{
                 {{174, 91, 255, 255}, {156, 73, 246, 255}, {220, 187, 255, 255}, {60, 27, 175, 255}}};
             Rgba pixel = kRows[static_cast<std::size_t>(y)];
             if (x == 0 && y == 0) pixel[3] = 100;
             return pixel;
         }},
        {"a single colour and a pair 32 about another, a row for each",
         block(kHighAlphas, {0x15, 0x2e, 0x48, 0x1b, 0xcc, 0xcc, 0xaa, 0xaa}),
         [](int x, int y) {
             constexpr std::array<Rgba, 4> kRows{
                 {{153, 34, 238, 255}, {100, 168, 49, 255}, {68, 136, 17, 255}, {36, 104, 0, 255}}};
             Rgba pixel = kRows[static_cast<std::size_t>(y)];
             if (x == 0 && y == 0) pixel[3] = 100;
             return pixel;
         }},
        {"two pairs 16 about their centres, the larger first",
         block(kHighAlphas, {0x61, 0x1c, 0x95, 0x2b, 0xcc, 0xcc, 0xaa, 0xaa}),
         [](int x, int y) {
             constexpr std::array<Rgba, 4> kRows{
                 {{220, 67, 169, 255}, {188, 35, 137, 255}, {50, 186, 101, 255}, {18, 154, 69, 255}}};
             Rgba pixel = kRows[static_cast<std::size_t>(y)];
             if (x == 0 && y == 0) pixel[3] = 100;
             return pixel;
         }},
        {"a blend between three corners", block(kHighAlphas, {0x41, 0x01, 0xfb, 0xff, 0x00, 0x80, 0x1f, 0xe0}),
         [](int x, int y) {
             constexpr std::array<std::array<Rgba, 4>, 4> kRows{{
                 {{{130, 129, 255, 255}, {161, 97, 208, 255}, {193, 65, 160, 255}, {224, 32, 113, 255}}},
                 {{{98, 161, 224, 255}, {129, 128, 176, 255}, {160, 96, 129, 255}, {191, 64, 81, 255}}},
                 {{{65, 192, 193, 255}, {96, 160, 145, 255}, {128, 128, 98, 255}, {159, 95, 50, 255}}},
                 {{{33, 224, 161, 255}, {64, 191, 114, 255}, {95, 159, 66, 255}, {126, 127, 19, 255}}},
             }};
             Rgba pixel = kRows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
             if (x == 0 && y == 0) pixel[3] = 100;
             return pixel;
         }},
    };
    for (const Case& test : cases) {
        const auto decoded = DecodeOne(test.block);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(decoded[static_cast<std::size_t>(i)], test.expected(i % 4, i / 4))
                << test.what << " at " << i % 4 << "," << i / 4;
    }
}

TEST(EtcBlocks, APageInTheOtherFormOfBlocksUnpacksAsItsBlocksDo) {
    constexpr int kWidth = 64, kHeight = 600;
    const Pixels pixels = Make(kWidth, kHeight, [](int x, int y) { return Rgba{x * 4, y % 256, 90, 255}; });
    const std::string page = AtlasPage::Encode(kWidth, kHeight, pixels, AtlasPage::Form::Etc);
    const AtlasPage::Size size = AtlasPage::ReadSize(page).value();
    EXPECT_TRUE(size.blocks && size.etc);
    EXPECT_FALSE(AtlasPage::ReadSize(AtlasPage::Encode(kWidth, kHeight, pixels, true)).value().etc);
    EXPECT_EQ(size.Bytes(), (AtlasPage::Size{kWidth, kHeight, 3, true}.Bytes()));

    AtlasPage::Size decoded;
    const Pixels whole = AtlasPage::Decode(page, decoded).value();
    EXPECT_LE(WorstDifference(Pixels(whole.begin(), whole.begin() + kWidth * kHeight * 4), pixels), 8);
    // A level at a time in rows, as pixels, the same; as blocks, each row of them as EtcBlocks unpacks it.
    Pixels rows, fromBlocks;
    ASSERT_TRUE(AtlasPage::DecodeRows(page, 3, [&](int level, int, int count, const std::uint8_t* data) {
        rows.insert(rows.end(), data, data + static_cast<std::size_t>(count) * (kWidth >> level) * 4);
    }));
    EXPECT_EQ(rows, whole);
    ASSERT_TRUE(AtlasPage::DecodeRows(
        page, 3,
        [&](int level, int, int count, const std::uint8_t* data) {
            Pixels unpacked(static_cast<std::size_t>(count) * (kWidth >> level) * 4);
            EtcBlocks::Decode(kWidth >> level, count, data, unpacked.data());
            fromBlocks.insert(fromBlocks.end(), unpacked.begin(), unpacked.end());
        },
        true));
    EXPECT_EQ(fromBlocks, whole);
    // Pages whose sides are not multiples of 4 are held as pixels.
    EXPECT_FALSE(
        AtlasPage::ReadSize(AtlasPage::Encode(6, 6, Pixels(6 * 6 * 4, 255), AtlasPage::Form::Etc)).value().blocks);
}

}  // namespace
