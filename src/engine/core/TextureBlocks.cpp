#include "engine/core/TextureBlocks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

namespace TextureBlocks {
namespace {

using Block = std::array<std::array<int, 4>, 16>;  // RGBA of each pixel, row by row.
using Rgb = std::array<float, 3>;

int Expand5(int value) {
    return value << 3 | value >> 2;
}

int Expand6(int value) {
    return value << 2 | value >> 4;
}

std::array<int, 3> Unpack565(unsigned colour) {
    return {Expand5(static_cast<int>(colour >> 11 & 31)), Expand6(static_cast<int>(colour >> 5 & 63)),
            Expand5(static_cast<int>(colour & 31))};
}

unsigned Pack565(const Rgb& colour) {
    const auto quantise = [](float value, int most) {
        return static_cast<unsigned>(
            std::clamp(std::lround(value * static_cast<float>(most) / 255.0f), 0L, static_cast<long>(most)));
    };
    return quantise(colour[0], 31) << 11 | quantise(colour[1], 63) << 5 | quantise(colour[2], 31);
}

/// The four colours that a block's two make, as the device mixes them.
std::array<std::array<int, 3>, 4> Palette(unsigned first, unsigned second) {
    const std::array<int, 3> a = Unpack565(first), b = Unpack565(second);
    std::array<std::array<int, 3>, 4> palette{a, b, {}, {}};
    for (int c = 0; c < 3; ++c) {
        palette[2][c] = (2 * a[c] + b[c]) / 3;
        palette[3][c] = (a[c] + 2 * b[c]) / 3;
    }
    return palette;
}

/// The alphas that a block's two make: eight between them when the first is larger, else six and both ends.
std::array<int, 8> Alphas(int first, int second) {
    std::array<int, 8> alphas{first, second};
    if (first > second) {
        for (int code = 2; code < 8; ++code) alphas[code] = (first * (8 - code) + second * (code - 1)) / 7;
    } else {
        for (int code = 2; code < 6; ++code) alphas[code] = (first * (6 - code) + second * (code - 1)) / 5;
        alphas[6] = 0;
        alphas[7] = 255;
    }
    return alphas;
}

/// Chooses each pixel's colour of four and gives the squared error.
long ChooseColours(const Block& block, unsigned first, unsigned second, std::array<int, 16>& choice) {
    const auto palette = Palette(first, second);
    long total = 0;
    for (int i = 0; i < 16; ++i) {
        long best = -1;
        for (int code = 0; code < 4; ++code) {
            long error = 0;
            for (int c = 0; c < 3; ++c)
                error += long{block[i][c] - palette[code][c]} * (block[i][c] - palette[code][c]);
            if (best < 0 || error < best) {
                best = error;
                choice[i] = code;
            }
        }
        total += best;
    }
    return total;
}

long ChooseAlphas(const Block& block, int first, int second, std::array<int, 16>& choice) {
    const auto alphas = Alphas(first, second);
    long total = 0;
    for (int i = 0; i < 16; ++i) {
        long best = -1;
        for (int code = 0; code < 8; ++code) {
            const long error = long{block[i][3] - alphas[code]} * (block[i][3] - alphas[code]);
            if (best < 0 || error < best) {
                best = error;
                choice[i] = code;
            }
        }
        total += best;
    }
    return total;
}

/// The two alphas of a block: eight steps between its least and its most, or six between those other than 0 and 255
/// with both of them exact, which suits an edge that fades out.
std::pair<int, int> AlphaEnds(const Block& block) {
    int low = 255, high = 0, innerLow = 255, innerHigh = 0;
    for (const auto& pixel : block) {
        low = std::min(low, pixel[3]);
        high = std::max(high, pixel[3]);
        if (pixel[3] != 0 && pixel[3] != 255) {
            innerLow = std::min(innerLow, pixel[3]);
            innerHigh = std::max(innerHigh, pixel[3]);
        }
    }
    if (high == low) return {high, low};
    std::array<int, 16> choice{};
    if (innerLow <= innerHigh &&
        ChooseAlphas(block, innerLow, innerHigh, choice) < ChooseAlphas(block, high, low, choice))
        return {innerLow, innerHigh};
    return {high, low};
}

/// The two colours that best give the pixels for the choices made: least squares for each channel.
bool FitColours(const Block& block, const std::array<int, 16>& choice, Rgb& first, Rgb& second) {
    constexpr std::array<float, 4> kShare{1.0f, 0.0f, 2.0f / 3.0f, 1.0f / 3.0f};  // Of the first colour.
    float aa = 0, ab = 0, bb = 0;
    Rgb ax{}, bx{};
    for (int i = 0; i < 16; ++i) {
        const float a = kShare[choice[i]], b = 1 - a;
        aa += a * a;
        ab += a * b;
        bb += b * b;
        for (int c = 0; c < 3; ++c) {
            ax[c] += a * static_cast<float>(block[i][c]);
            bx[c] += b * static_cast<float>(block[i][c]);
        }
    }
    const float determinant = aa * bb - ab * ab;
    if (std::abs(determinant) < 1e-6f) return false;
    for (int c = 0; c < 3; ++c) {
        first[c] = (ax[c] * bb - bx[c] * ab) / determinant;
        second[c] = (bx[c] * aa - ax[c] * ab) / determinant;
    }
    return true;
}

/// The two colours of a block, the first the larger as a number, so that a device that reads the block as one with
/// transparency agrees.
std::pair<unsigned, unsigned> ColourEnds(const Block& block) {
    Rgb mean{};
    for (const auto& pixel : block)
        for (int c = 0; c < 3; ++c) mean[c] += static_cast<float>(pixel[c]) / 16;
    // The line through the colours along which they spread most.
    std::array<Rgb, 3> spread{};
    for (const auto& pixel : block)
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                spread[r][c] += (static_cast<float>(pixel[r]) - mean[r]) * (static_cast<float>(pixel[c]) - mean[c]);
    // Starting from the channel that varies most, which cannot stand at right angles to the line sought.
    Rgb axis = *std::ranges::max_element(
        spread, {}, [](const Rgb& row) { return std::abs(row[0]) + std::abs(row[1]) + std::abs(row[2]); });
    for (int step = 0; step < 8; ++step) {
        Rgb next{};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) next[r] += spread[r][c] * axis[c];
        const float length = std::max({std::abs(next[0]), std::abs(next[1]), std::abs(next[2])});
        if (length < 1e-6f) break;
        for (int c = 0; c < 3; ++c) axis[c] = next[c] / length;
    }
    float lowest = 0, highest = 0;
    for (const auto& pixel : block) {
        float along = 0;
        for (int c = 0; c < 3; ++c) along += (static_cast<float>(pixel[c]) - mean[c]) * axis[c];
        lowest = std::min(lowest, along);
        highest = std::max(highest, along);
    }
    const float norm = axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2];
    Rgb high{}, low{};
    for (int c = 0; c < 3; ++c) {
        high[c] = mean[c] + axis[c] * highest / std::max(norm, 1e-6f);
        low[c] = mean[c] + axis[c] * lowest / std::max(norm, 1e-6f);
    }
    unsigned first = Pack565(high), second = Pack565(low);
    std::array<int, 16> choice{};
    long error = ChooseColours(block, first, second, choice);
    for (int round = 0; round < 2 && error > 0; ++round) {
        Rgb a{}, b{};
        if (!FitColours(block, choice, a, b)) break;
        std::array<int, 16> other{};
        const unsigned fitFirst = Pack565(a), fitSecond = Pack565(b);
        const long fitError = ChooseColours(block, fitFirst, fitSecond, other);
        if (fitError >= error) break;
        first = fitFirst;
        second = fitSecond;
        choice = other;
        error = fitError;
    }
    return {std::max(first, second), std::min(first, second)};
}

/// Chooses each pixel's colour and alpha together. The pixels are premultiplied, so a colour is drawn over what lies
/// under it as it is: one chosen brighter than its alpha lets the background shine through as a light fringe. The error
/// is taken over black and over white, which weighs the colour less its alpha as much as the colour.
void PackBlock(const Block& block, std::uint8_t* out) {
    const auto [alphaFirst, alphaSecond] = AlphaEnds(block);
    const auto [first, second] = ColourEnds(block);
    const auto alphas = Alphas(alphaFirst, alphaSecond);
    const auto palette = Palette(first, second);
    const int colours = first == second ? 1 : 4;
    std::uint64_t alphaBits = 0;
    std::uint32_t colourBits = 0;
    for (int i = 0; i < 16; ++i) {
        long best = -1;
        int bestColour = 0, bestAlpha = 0;
        for (int code = 0; code < colours; ++code)
            for (int alpha = 0; alpha < 8; ++alpha) {
                long error = 0;
                for (int c = 0; c < 3; ++c) {
                    const long over = palette[code][c] - block[i][c];
                    const long light = over - (alphas[alpha] - block[i][3]);
                    error += over * over + light * light;
                }
                if (best < 0 || error < best) {
                    best = error;
                    bestColour = code;
                    bestAlpha = alpha;
                }
            }
        alphaBits |= static_cast<std::uint64_t>(bestAlpha) << (3 * i);
        colourBits |= static_cast<std::uint32_t>(bestColour) << (2 * i);
    }
    out[0] = static_cast<std::uint8_t>(alphaFirst);
    out[1] = static_cast<std::uint8_t>(alphaSecond);
    for (int byte = 0; byte < 6; ++byte) out[2 + byte] = static_cast<std::uint8_t>(alphaBits >> (8 * byte));
    out[8] = static_cast<std::uint8_t>(first);
    out[9] = static_cast<std::uint8_t>(first >> 8);
    out[10] = static_cast<std::uint8_t>(second);
    out[11] = static_cast<std::uint8_t>(second >> 8);
    for (int byte = 0; byte < 4; ++byte) out[12 + byte] = static_cast<std::uint8_t>(colourBits >> (8 * byte));
}

void DecodeBlock(const std::uint8_t* in, std::array<std::array<std::uint8_t, 4>, 16>& pixels) {
    const auto alphas = Alphas(in[0], in[1]);
    std::uint64_t alphaBits = 0;
    for (int byte = 0; byte < 6; ++byte) alphaBits |= static_cast<std::uint64_t>(in[2 + byte]) << (8 * byte);
    const auto palette = Palette(in[8] | in[9] << 8, in[10] | in[11] << 8);
    std::uint32_t colourBits = 0;
    for (int byte = 0; byte < 4; ++byte) colourBits |= static_cast<std::uint32_t>(in[12 + byte]) << (8 * byte);
    for (int i = 0; i < 16; ++i) {
        const auto& colour = palette[colourBits >> (2 * i) & 3];
        for (int c = 0; c < 3; ++c) pixels[i][c] = static_cast<std::uint8_t>(colour[c]);
        pixels[i][3] = static_cast<std::uint8_t>(alphas[alphaBits >> (3 * i) & 7]);
    }
}

}  // namespace

std::size_t Bytes(int width, int height) {
    return static_cast<std::size_t>((width + kSide - 1) / kSide) * ((height + kSide - 1) / kSide) * kBlockBytes;
}

std::vector<std::uint8_t> Encode(int width, int height, std::span<const std::uint8_t> pixels) {
    std::vector<std::uint8_t> blocks(Bytes(width, height));
    std::uint8_t* out = blocks.data();
    for (int top = 0; top < height; top += kSide)
        for (int left = 0; left < width; left += kSide, out += kBlockBytes) {
            Block block{};
            for (int i = 0; i < 16; ++i) {
                const int x = std::min(left + i % kSide, width - 1), y = std::min(top + i / kSide, height - 1);
                for (int c = 0; c < 4; ++c)
                    block[i][c] = pixels[(static_cast<std::size_t>(y) * width + x) * 4 + static_cast<std::size_t>(c)];
            }
            PackBlock(block, out);
        }
    return blocks;
}

void Decode(int width, int rows, const std::uint8_t* blocks, std::uint8_t* pixels) {
    std::array<std::array<std::uint8_t, 4>, 16> block{};
    for (int top = 0; top < rows; top += kSide)
        for (int left = 0; left < width; left += kSide, blocks += kBlockBytes) {
            DecodeBlock(blocks, block);
            for (int i = 0; i < 16; ++i) {
                const int x = left + i % kSide, y = top + i / kSide;
                if (x < width && y < rows)
                    std::memcpy(pixels + (static_cast<std::size_t>(y) * width + x) * 4, &block[i], 4);
            }
        }
}

}  // namespace TextureBlocks
