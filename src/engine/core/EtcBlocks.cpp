#include "engine/core/EtcBlocks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <future>
#include <limits>
#include <thread>

namespace EtcBlocks {
namespace {

using Rgb = std::array<int, 3>;
using Colours = std::array<Rgb, 16>;  // Row by row.
using Alphas = std::array<int, 16>;

/// The brightness offsets of a half's colour, small and large: a pixel's code picks +small, +large, -small or -large.
constexpr std::array<std::array<int, 2>, 8> kBrightness{
    {{2, 8}, {5, 17}, {9, 29}, {13, 42}, {18, 60}, {24, 80}, {33, 106}, {47, 183}}};
/// How far the colours of a pair lie from its centre, in the ways that have pairs.
constexpr std::array<int, 8> kDistances{3, 6, 11, 16, 23, 32, 41, 64};
/// The alpha offsets of each table, in steps.
constexpr std::array<std::array<int, 8>, 16> kAlphaOffsets{{
    {-3, -6, -9, -15, 2, 5, 8, 14},
    {-3, -7, -10, -13, 2, 6, 9, 12},
    {-2, -5, -8, -13, 1, 4, 7, 12},
    {-2, -4, -6, -13, 1, 3, 5, 12},
    {-3, -6, -8, -12, 2, 5, 7, 11},
    {-3, -7, -9, -11, 2, 6, 8, 10},
    {-4, -7, -8, -11, 3, 6, 7, 10},
    {-3, -5, -8, -11, 2, 4, 7, 10},
    {-2, -6, -8, -10, 1, 5, 7, 9},
    {-2, -5, -8, -10, 1, 4, 7, 9},
    {-2, -4, -8, -10, 1, 3, 7, 9},
    {-2, -5, -7, -10, 1, 4, 6, 9},
    {-3, -4, -7, -10, 2, 3, 6, 9},
    {-1, -2, -3, -10, 0, 1, 2, 9},
    {-4, -6, -8, -9, 3, 5, 7, 8},
    {-3, -5, -7, -9, 2, 4, 6, 8},
}};
/// The table whose fifth offset is 0, which holds an alpha exactly.
constexpr int kExactAlphaTable = 13;

constexpr long kWorst = std::numeric_limits<long>::max();

int Clamp255(int value) {
    return std::clamp(value, 0, 255);
}

/// A colour of so many bits to eight, as the device widens it.
int Expand(int value, int bits) {
    return value << (8 - bits) | value >> (2 * bits - 8);
}

/// The level of so many bits whose widened value lies nearest `value`.
int Nearest(float value, int bits) {
    const int most = (1 << bits) - 1;
    const int guess = std::clamp(static_cast<int>(std::lround(value * static_cast<float>(most) / 255.0f)), 0, most);
    int best = guess;
    for (const int level : {guess - 1, guess + 1})
        if (level >= 0 && level <= most &&
            std::abs(static_cast<float>(Expand(level, bits)) - value) <
                std::abs(static_cast<float>(Expand(best, bits)) - value))
            best = level;
    return best;
}

int Signed3(std::uint32_t bits) {
    return bits & 4 ? static_cast<int>(bits) - 8 : static_cast<int>(bits);
}

/// The offset that a code picks from a brightness table.
int Brightness(int table, int code) {
    const int amount = kBrightness[static_cast<std::size_t>(table)][static_cast<std::size_t>(code & 1)];
    return code & 2 ? -amount : amount;
}

/// The bit that holds a pixel's code, or the lower bit of it: the codes go down each column in turn.
int CodeBit(int pixel) {
    return pixel % 4 * 4 + pixel / 4;
}

long Square(int value) {
    return long{value} * value;
}

long Distance(const Rgb& a, const Rgb& b) {
    return Square(a[0] - b[0]) + Square(a[1] - b[1]) + Square(a[2] - b[2]);
}

/// A block's colours to come near, and the alpha that each pixel has been given: a premultiplied colour above its
/// alpha adds light to what lies under it, a fringe round the edges of art that shows far more than a miss as large
/// below it, and weighs so many times as much.
struct Target {
    Colours colours;
    Alphas alphas;
};
constexpr long kAboveAlphaWeight = 16;

/// How far a channel misses, weighed.
long ChannelMiss(const Target& target, std::size_t pixel, int c, int value) {
    const int above = value - target.alphas[pixel];
    return Square(value - target.colours[pixel][c]) + (above > 0 ? kAboveAlphaWeight * Square(above) : 0);
}

long Miss(const Target& target, std::size_t pixel, const Rgb& colour) {
    return ChannelMiss(target, pixel, 0, colour[0]) + ChannelMiss(target, pixel, 1, colour[1]) +
           ChannelMiss(target, pixel, 2, colour[2]);
}

Rgb Moved(const Rgb& colour, int by) {
    return {Clamp255(colour[0] + by), Clamp255(colour[1] + by), Clamp255(colour[2] + by)};
}

std::uint64_t ReadWord(const std::uint8_t* in) {
    std::uint64_t word = 0;
    for (int byte = 0; byte < 8; ++byte) word = word << 8 | in[byte];
    return word;
}

void WriteWord(std::uint64_t word, std::uint8_t* out) {
    for (int byte = 7; byte >= 0; --byte, word >>= 8) out[byte] = static_cast<std::uint8_t>(word);
}

/// Puts the codes of four colours (two bits each) in the lower half of a colour word.
std::uint32_t CodeBits(const std::array<int, 16>& codes) {
    std::uint32_t bits = 0;
    for (int pixel = 0; pixel < 16; ++pixel) {
        const int bit = CodeBit(pixel);
        bits |= static_cast<std::uint32_t>(codes[static_cast<std::size_t>(pixel)] >> 1) << (16 + bit) |
                static_cast<std::uint32_t>(codes[static_cast<std::size_t>(pixel)] & 1) << bit;
    }
    return bits;
}

// Decoding.

/// The pixel colours of the four ways that set both halves' bits: the pair against a single colour, two pairs, and the
/// blend between corners, which the device tells apart by the sums of colours and offsets that fall outside 0 to 31.
Colours DecodeColour(std::uint64_t word) {
    const auto high = static_cast<std::uint32_t>(word >> 32), low = static_cast<std::uint32_t>(word);
    const auto bits = [high](int from, int count) { return static_cast<int>(high >> from & ((1u << count) - 1)); };
    const auto code = [low](int pixel) {
        const int bit = CodeBit(pixel);
        return static_cast<int>((low >> (16 + bit) & 1) << 1 | (low >> bit & 1));
    };
    Colours colours{};
    const auto fourColours = [&](const std::array<Rgb, 4>& paints) {
        for (int pixel = 0; pixel < 16; ++pixel) colours[static_cast<std::size_t>(pixel)] = paints[code(pixel)];
        return colours;
    };
    const bool flip = (high & 1) != 0;
    std::array<Rgb, 2> halves{};
    if ((high & 2) == 0) {
        for (int c = 0; c < 3; ++c) {
            halves[0][c] = Expand(bits(28 - 8 * c, 4), 4);
            halves[1][c] = Expand(bits(24 - 8 * c, 4), 4);
        }
    } else {
        Rgb main{}, delta{};
        for (int c = 0; c < 3; ++c) {
            main[c] = bits(27 - 8 * c, 5);
            delta[c] = Signed3(static_cast<std::uint32_t>(bits(24 - 8 * c, 3)));
        }
        const auto outside = [&](int c) { return main[c] + delta[c] < 0 || main[c] + delta[c] > 31; };
        if (outside(0)) {
            // A single colour, and a pair about a second one with that colour between them.
            const Rgb single{Expand(bits(27, 2) << 2 | bits(24, 2), 4), Expand(bits(20, 4), 4), Expand(bits(16, 4), 4)};
            const Rgb centre{Expand(bits(12, 4), 4), Expand(bits(8, 4), 4), Expand(bits(4, 4), 4)};
            const int distance = kDistances[static_cast<std::size_t>(bits(2, 2) << 1 | bits(0, 1))];
            return fourColours({single, Moved(centre, distance), centre, Moved(centre, -distance)});
        }
        if (outside(1)) {
            // Two pairs; which centre is the larger as a number gives the last bit of their distance.
            const std::array<int, 3> first{bits(27, 4), bits(24, 3) << 1 | bits(20, 1), bits(19, 1) << 3 | bits(15, 3)};
            const std::array<int, 3> second{bits(11, 4), bits(7, 4), bits(3, 4)};
            const int order =
                (first[0] << 8 | first[1] << 4 | first[2]) >= (second[0] << 8 | second[1] << 4 | second[2]);
            const int distance = kDistances[static_cast<std::size_t>(bits(2, 1) << 2 | bits(0, 1) << 1 | order)];
            const Rgb a{Expand(first[0], 4), Expand(first[1], 4), Expand(first[2], 4)};
            const Rgb b{Expand(second[0], 4), Expand(second[1], 4), Expand(second[2], 4)};
            return fourColours({Moved(a, distance), Moved(a, -distance), Moved(b, distance), Moved(b, -distance)});
        }
        if (outside(2)) {
            // The colours at the top left, the top right past the block and the bottom left past it.
            const Rgb origin{Expand(bits(25, 6), 6), Expand(bits(24, 1) << 6 | bits(17, 6), 7),
                             Expand(bits(16, 1) << 5 | bits(11, 2) << 3 | bits(7, 3), 6)};
            const Rgb across{Expand(bits(2, 5) << 1 | bits(0, 1), 6), Expand(static_cast<int>(low >> 25 & 127), 7),
                             Expand(static_cast<int>(low >> 19 & 63), 6)};
            const Rgb down{Expand(static_cast<int>(low >> 13 & 63), 6), Expand(static_cast<int>(low >> 6 & 127), 7),
                           Expand(static_cast<int>(low & 63), 6)};
            for (int pixel = 0; pixel < 16; ++pixel) {
                const int x = pixel % 4, y = pixel / 4;
                for (int c = 0; c < 3; ++c)
                    colours[static_cast<std::size_t>(pixel)][c] =
                        Clamp255((x * (across[c] - origin[c]) + y * (down[c] - origin[c]) + 4 * origin[c] + 2) >> 2);
            }
            return colours;
        }
        for (int c = 0; c < 3; ++c) {
            halves[0][c] = Expand(main[c], 5);
            halves[1][c] = Expand(main[c] + delta[c], 5);
        }
    }
    const std::array<int, 2> tables{bits(5, 3), bits(2, 3)};
    for (int pixel = 0; pixel < 16; ++pixel) {
        const int half = flip ? pixel / 4 >= 2 : pixel % 4 >= 2;
        colours[static_cast<std::size_t>(pixel)] = Moved(
            halves[static_cast<std::size_t>(half)], Brightness(tables[static_cast<std::size_t>(half)], code(pixel)));
    }
    return colours;
}

Alphas DecodeAlpha(std::uint64_t word) {
    const int base = static_cast<int>(word >> 56), step = static_cast<int>(word >> 52 & 15);
    const auto& offsets = kAlphaOffsets[word >> 48 & 15];
    Alphas alphas{};
    for (int pixel = 0; pixel < 16; ++pixel) {
        const int code = static_cast<int>(word >> (45 - 3 * CodeBit(pixel)) & 7);
        alphas[static_cast<std::size_t>(pixel)] = Clamp255(base + offsets[static_cast<std::size_t>(code)] * step);
    }
    return alphas;
}

// Encoding.

/// The closest alpha word, and the alphas that it gives.
std::uint64_t EncodeAlpha(const Alphas& alphas, Alphas& decoded) {
    const auto [least, most] = std::ranges::minmax(alphas);
    const auto word = [](int base, int step, int table, const std::array<int, 16>& codes) {
        std::uint64_t bits = static_cast<std::uint64_t>(base) << 56 | static_cast<std::uint64_t>(step) << 52 |
                             static_cast<std::uint64_t>(table) << 48;
        for (int pixel = 0; pixel < 16; ++pixel)
            bits |= static_cast<std::uint64_t>(codes[static_cast<std::size_t>(pixel)]) << (45 - 3 * CodeBit(pixel));
        return bits;
    };
    if (least == most) {
        decoded = alphas;
        std::array<int, 16> codes{};
        codes.fill(4);
        return word(least, 1, kExactAlphaTable, codes);
    }
    long bestError = kWorst;
    std::uint64_t best = 0;
    std::array<int, 16> codes{};
    for (int table = 0; table < 16 && bestError > 0; ++table) {
        const auto& offsets = kAlphaOffsets[static_cast<std::size_t>(table)];
        const auto [low, high] = std::ranges::minmax(offsets);
        const float ideal = static_cast<float>(most - least) / static_cast<float>(high - low);
        const int around = static_cast<int>(ideal);
        for (int step = std::max(around, 1); step <= std::min(around + 1, 15); ++step) {
            const int centre =
                static_cast<int>(std::lround((least + most) / 2.0f - static_cast<float>(step * (high + low)) / 2.0f));
            for (int base = std::max(centre - 1, 0); base <= std::min(centre + 1, 255); ++base) {
                long error = 0;
                for (int pixel = 0; pixel < 16 && error < bestError; ++pixel) {
                    long nearest = kWorst;
                    for (int code = 0; code < 8; ++code) {
                        const long miss = Square(Clamp255(base + offsets[static_cast<std::size_t>(code)] * step) -
                                                 alphas[static_cast<std::size_t>(pixel)]);
                        if (miss < nearest) {
                            nearest = miss;
                            codes[static_cast<std::size_t>(pixel)] = code;
                        }
                    }
                    error += nearest;
                }
                if (error < bestError) {
                    bestError = error;
                    best = word(base, step, table, codes);
                }
            }
        }
    }
    decoded = DecodeAlpha(best);
    return best;
}

struct Choice {
    long error = kWorst;
    std::uint64_t word = 0;
};

/// A half's colour, brightness table and codes.
struct Half {
    long error = kWorst;
    Rgb level{};  // In the bits of the way: 4 apart, 5 as an offset.
    int table = 0;
    std::array<int, 8> codes{};
};

/// The pixels of a half: the left or right two columns, or with `flip` the top or bottom two rows.
std::array<int, 8> HalfPixels(bool flip, int half) {
    std::array<int, 8> pixels{};
    for (int i = 0, at = 0; i < 16; ++i)
        if ((flip ? i / 4 >= 2 : i % 4 >= 2) == (half == 1)) pixels[static_cast<std::size_t>(at++)] = i;
    return pixels;
}

long HalfError(const Target& target, const std::array<int, 8>& pixels, const Rgb& colour, int table,
               std::array<int, 8>& codes, long enough) {
    std::array<Rgb, 4> paints{};
    for (int code = 0; code < 4; ++code)
        paints[static_cast<std::size_t>(code)] = Moved(colour, Brightness(table, code));
    long total = 0;
    for (std::size_t i = 0; i < 8 && total < enough; ++i) {
        long nearest = kWorst;
        for (int code = 0; code < 4; ++code) {
            const long miss = Miss(target, static_cast<std::size_t>(pixels[i]), paints[static_cast<std::size_t>(code)]);
            if (miss < nearest) {
                nearest = miss;
                codes[i] = code;
            }
        }
        total += nearest;
    }
    return total;
}

/// The best table for a half of a given colour.
void BestTable(const Target& target, const std::array<int, 8>& pixels, const Rgb& level, int bits, Half& half) {
    const Rgb colour{Expand(level[0], bits), Expand(level[1], bits), Expand(level[2], bits)};
    std::array<int, 8> codes{};
    for (int table = 0; table < 8; ++table) {
        const long error = HalfError(target, pixels, colour, table, codes, half.error);
        if (error < half.error) half = {error, level, table, codes};
    }
}

/// The closest colour, table and codes for a half, its colour in `bits`: for each table, starting from the colour
/// nearest the pixels' mean and from the one midway between their least and most (which suits a half that spans dark
/// to light, as an edge that fades does), the colour nearest the mean of what each pixel would be without the offset
/// that it was given, and again.
Half FitHalf(const Target& target, const std::array<int, 8>& pixels, int bits) {
    std::array<float, 3> mean{}, least{255, 255, 255}, most{};
    for (const int pixel : pixels)
        for (int c = 0; c < 3; ++c) {
            const auto value = static_cast<float>(target.colours[static_cast<std::size_t>(pixel)][c]);
            mean[c] += value / 8;
            least[c] = std::min(least[c], value);
            most[c] = std::max(most[c], value);
        }
    const std::array<Rgb, 2> starts{
        Rgb{Nearest(mean[0], bits), Nearest(mean[1], bits), Nearest(mean[2], bits)},
        Rgb{Nearest((least[0] + most[0]) / 2, bits), Nearest((least[1] + most[1]) / 2, bits),
            Nearest((least[2] + most[2]) / 2, bits)}};
    // Tables whose smaller offset reaches past the spread of the half's pixels either way miss every pixel.
    float spread = 0;
    for (int c = 0; c < 3; ++c) spread = std::max(spread, most[c] - least[c]);
    // Each table from each start once; then the two that came closest refined, each from its own codes.
    const auto colourOf = [bits](const Rgb& level) {
        return Rgb{Expand(level[0], bits), Expand(level[1], bits), Expand(level[2], bits)};
    };
    std::array<Half, 2> leading{};
    for (int table = 0; table < 8 && leading[0].error > 0; ++table) {
        if (table > 0 && static_cast<float>(kBrightness[static_cast<std::size_t>(table)][0]) > spread / 2 + 4) break;
        for (std::size_t start = 0; start < starts.size(); ++start) {
            if (start == 1 && starts[1] == starts[0]) break;
            Half tried{.level = starts[start], .table = table};
            tried.error = HalfError(target, pixels, colourOf(tried.level), table, tried.codes, leading[1].error);
            if (tried.error >= leading[1].error) continue;
            leading[1] = tried;
            if (leading[1].error < leading[0].error) std::swap(leading[0], leading[1]);
        }
    }
    Half best = leading[0];
    for (Half half : leading) {
        for (int round = 0; round < 2 && half.error != kWorst && best.error > 0; ++round) {
            std::array<float, 3> unmoved{};
            for (std::size_t i = 0; i < 8; ++i)
                for (int c = 0; c < 3; ++c)
                    unmoved[c] += static_cast<float>(target.colours[static_cast<std::size_t>(pixels[i])][c] -
                                                     Brightness(half.table, half.codes[i])) /
                                  8;
            const Rgb next{Nearest(unmoved[0], bits), Nearest(unmoved[1], bits), Nearest(unmoved[2], bits)};
            if (next == half.level) break;
            half.level = next;
            half.error = HalfError(target, pixels, colourOf(next), half.table, half.codes, kWorst);
            if (half.error < best.error) best = half;
        }
    }
    return best;
}

std::uint64_t HalvesWord(bool flip, bool offset, const Half& first, const Half& second) {
    std::uint32_t high = static_cast<std::uint32_t>(first.table) << 5 | static_cast<std::uint32_t>(second.table) << 2 |
                         (offset ? 2u : 0u) | (flip ? 1u : 0u);
    for (int c = 0; c < 3; ++c) {
        if (offset) {
            high |= static_cast<std::uint32_t>(first.level[c]) << (27 - 8 * c) |
                    static_cast<std::uint32_t>((second.level[c] - first.level[c]) & 7) << (24 - 8 * c);
        } else {
            high |= static_cast<std::uint32_t>(first.level[c]) << (28 - 8 * c) |
                    static_cast<std::uint32_t>(second.level[c]) << (24 - 8 * c);
        }
    }
    std::array<int, 16> codes{};
    for (int half = 0; half < 2; ++half) {
        const auto pixels = HalfPixels(flip, half);
        for (std::size_t i = 0; i < 8; ++i)
            codes[static_cast<std::size_t>(pixels[i])] = (half == 0 ? first : second).codes[i];
    }
    return static_cast<std::uint64_t>(high) << 32 | CodeBits(codes);
}

/// The two halves, side by side and one above the other, their colours apart or one as an offset from the other.
void TryHalves(const Target& target, Choice& best) {
    for (const bool flip : {false, true}) {
        const std::array<std::array<int, 8>, 2> pixels{HalfPixels(flip, 0), HalfPixels(flip, 1)};
        Half near0 = FitHalf(target, pixels[0], 5), near1 = FitHalf(target, pixels[1], 5);
        const auto fits = [](const Half& a, const Half& b) {
            for (int c = 0; c < 3; ++c)
                if (b.level[c] - a.level[c] < -4 || b.level[c] - a.level[c] > 3) return false;
            return true;
        };
        if (!fits(near0, near1)) {
            // Colours too far apart for an offset: held apart, in fewer bits, or one brought nearer the other.
            const Half apart0 = FitHalf(target, pixels[0], 4), apart1 = FitHalf(target, pixels[1], 4);
            if (apart0.error + apart1.error < best.error)
                best = {apart0.error + apart1.error, HalvesWord(flip, false, apart0, apart1)};
            // Or one half keeps its colour and the other's is brought within reach of it, whichever misses less.
            const auto within = [&](const Half& kept, const Half& moved, int movedHalf) {
                Rgb level{};
                for (int c = 0; c < 3; ++c) {
                    const int from = movedHalf == 1 ? -4 : -3, to = movedHalf == 1 ? 3 : 4;
                    level[c] = std::clamp(moved.level[c], kept.level[c] + from, kept.level[c] + to);
                }
                Half brought;
                BestTable(target, pixels[static_cast<std::size_t>(movedHalf)], level, 5, brought);
                return brought;
            };
            const Half second = within(near0, near1, 1), first = within(near1, near0, 0);
            if (near0.error + second.error <= first.error + near1.error) {
                near1 = second;
            } else {
                near0 = first;
            }
        }
        if (near0.error + near1.error < best.error)
            best = {near0.error + near1.error, HalvesWord(flip, true, near0, near1)};
    }
}

/// Sets the bits that a way leaves free so that the device reads it as that way: a 5-bit value (its top bit at
/// `valueTop`) and the 3-bit offset after it sum outside 0 to 31 or, where `outside` is false, within.
void SteerSum(std::uint32_t& high, int valueTop, bool outside) {
    const int delta = Signed3(high >> (valueTop - 7) & 7);
    if (!outside) {
        // The value's top bit is free: clear, the sum of the rest and the offset stays within unless it falls below
        // 0, which the top bit set lifts back.
        if (static_cast<int>(high >> (valueTop - 4) & 15) + delta < 0) high |= 1u << valueTop;
        return;
    }
    // The top three bits of the value and the top bit of the offset are free; the two lowest of each are the way's
    // own. With the value at 28 or more and the offset positive the sum passes 31 when those add up to 4 or more;
    // else, with the value below 4 and the offset negative, it falls below 0.
    const int valueLow = static_cast<int>(high >> (valueTop - 4) & 3);
    const int deltaLow = static_cast<int>(high >> (valueTop - 7) & 3);
    high &= ~(7u << (valueTop - 2) | 1u << (valueTop - 5));
    high |= valueLow + deltaLow >= 4 ? 7u << (valueTop - 2) : 1u << (valueTop - 5);
}

/// Splits the colours in two about the two farthest apart, each side then taken to its mean.
bool TwoGroups(const Target& target, std::array<std::array<float, 3>, 2>& centres) {
    long farthest = 0;
    std::size_t a = 0, b = 0;
    for (std::size_t i = 0; i < 16; ++i)
        for (std::size_t j = i + 1; j < 16; ++j)
            if (const long apart = Distance(target.colours[i], target.colours[j]); apart > farthest) {
                farthest = apart;
                a = i;
                b = j;
            }
    if (farthest == 0) return false;
    for (int c = 0; c < 3; ++c) {
        centres[0][c] = static_cast<float>(target.colours[a][c]);
        centres[1][c] = static_cast<float>(target.colours[b][c]);
    }
    for (int round = 0; round < 3; ++round) {
        std::array<std::array<float, 3>, 2> sums{};
        std::array<int, 2> counts{};
        for (const Rgb& colour : target.colours) {
            float toFirst = 0, toSecond = 0;
            for (int c = 0; c < 3; ++c) {
                toFirst +=
                    (static_cast<float>(colour[c]) - centres[0][c]) * (static_cast<float>(colour[c]) - centres[0][c]);
                toSecond +=
                    (static_cast<float>(colour[c]) - centres[1][c]) * (static_cast<float>(colour[c]) - centres[1][c]);
            }
            const std::size_t side = toSecond < toFirst ? 1 : 0;
            ++counts[side];
            for (int c = 0; c < 3; ++c) sums[side][c] += static_cast<float>(colour[c]);
        }
        for (std::size_t side = 0; side < 2; ++side)
            if (counts[side] > 0)
                for (int c = 0; c < 3; ++c) centres[side][c] = sums[side][c] / static_cast<float>(counts[side]);
    }
    return true;
}

/// Each pixel's nearest of four colours, and the error.
long PaintError(const Target& target, const std::array<Rgb, 4>& paints, std::array<int, 16>& codes, long enough) {
    long total = 0;
    for (std::size_t pixel = 0; pixel < 16 && total < enough; ++pixel) {
        long nearest = kWorst;
        for (int code = 0; code < 4; ++code) {
            const long miss = Miss(target, pixel, paints[static_cast<std::size_t>(code)]);
            if (miss < nearest) {
                nearest = miss;
                codes[pixel] = code;
            }
        }
        total += nearest;
    }
    return total;
}

Rgb Level4(const std::array<float, 3>& colour) {
    return {Nearest(colour[0], 4), Nearest(colour[1], 4), Nearest(colour[2], 4)};
}

Rgb Widened4(const Rgb& level) {
    return {Expand(level[0], 4), Expand(level[1], 4), Expand(level[2], 4)};
}

/// A single colour and a pair, for a hard edge between a flat colour and a shaded one; and two pairs, for an edge
/// between two colours that are each shaded.
void TryPairs(const Target& target, Choice& best) {
    std::array<std::array<float, 3>, 2> centres{};
    if (!TwoGroups(target, centres)) return;
    std::array<int, 16> codes{};
    for (std::size_t single = 0; single < 2; ++single) {
        const Rgb one = Level4(centres[single]), pair = Level4(centres[1 - single]);
        const Rgb oneColour = Widened4(one), centre = Widened4(pair);
        for (int index = 0; index < 8; ++index) {
            const int distance = kDistances[static_cast<std::size_t>(index)];
            const long error = PaintError(
                target, {oneColour, Moved(centre, distance), centre, Moved(centre, -distance)}, codes, best.error);
            if (error >= best.error) continue;
            std::uint32_t high =
                static_cast<std::uint32_t>(one[0] >> 2) << 27 | static_cast<std::uint32_t>(one[0] & 3) << 24 |
                static_cast<std::uint32_t>(one[1]) << 20 | static_cast<std::uint32_t>(one[2]) << 16 |
                static_cast<std::uint32_t>(pair[0]) << 12 | static_cast<std::uint32_t>(pair[1]) << 8 |
                static_cast<std::uint32_t>(pair[2]) << 4 | static_cast<std::uint32_t>(index >> 1) << 2 | 2u |
                static_cast<std::uint32_t>(index & 1);
            SteerSum(high, 31, true);
            best = {error, static_cast<std::uint64_t>(high) << 32 | CodeBits(codes)};
        }
    }
    Rgb first = Level4(centres[0]), second = Level4(centres[1]);
    const auto number = [](const Rgb& level) { return level[0] << 8 | level[1] << 4 | level[2]; };
    for (int index = 0; index < 8; ++index) {
        // The order of the two centres gives the distance's last bit: the larger first for an odd one.
        if (number(first) == number(second) && index % 2 == 0) continue;
        if ((number(first) >= number(second)) != (index % 2 == 1)) std::swap(first, second);
        const int distance = kDistances[static_cast<std::size_t>(index)];
        const Rgb a = Widened4(first), b = Widened4(second);
        const long error =
            PaintError(target, {Moved(a, distance), Moved(a, -distance), Moved(b, distance), Moved(b, -distance)},
                       codes, best.error);
        if (error >= best.error) continue;
        std::uint32_t high =
            static_cast<std::uint32_t>(first[0]) << 27 | static_cast<std::uint32_t>(first[1] >> 1) << 24 |
            static_cast<std::uint32_t>(first[1] & 1) << 20 | static_cast<std::uint32_t>(first[2] >> 3) << 19 |
            static_cast<std::uint32_t>(first[2] & 7) << 15 | static_cast<std::uint32_t>(second[0]) << 11 |
            static_cast<std::uint32_t>(second[1]) << 7 | static_cast<std::uint32_t>(second[2]) << 3 |
            static_cast<std::uint32_t>(index >> 2) << 2 | 2u | static_cast<std::uint32_t>(index >> 1 & 1);
        SteerSum(high, 31, false);
        SteerSum(high, 23, true);
        best = {error, static_cast<std::uint64_t>(high) << 32 | CodeBits(codes)};
    }
}

/// A blend between three corner colours, fitted by least squares to each channel.
void TryBlend(const Target& target, Choice& best) {
    std::array<std::array<int, 3>, 3> levels{};  // Origin, across, down; of each channel.
    long total = 0;
    constexpr std::array<int, 3> kBits{6, 7, 6};
    for (int c = 0; c < 3; ++c) {
        float mean = 0, alongX = 0, alongY = 0;
        for (int pixel = 0; pixel < 16; ++pixel) {
            const auto value = static_cast<float>(target.colours[static_cast<std::size_t>(pixel)][c]);
            mean += value / 16;
            alongX += static_cast<float>(2 * (pixel % 4) - 3) * value;
            alongY += static_cast<float>(2 * (pixel / 4) - 3) * value;
        }
        const float slopeX = alongX / 40, slopeY = alongY / 40;
        const float origin = mean - 1.5f * slopeX - 1.5f * slopeY;
        const int bits = kBits[static_cast<std::size_t>(c)];
        // Each corner at its nearest level, as the same corner of the blocks beside it will be: chosen for the least
        // miss within the block alone, the levels about a flat colour would lean the block's blend to the one side,
        // and the next block's to the other, a ripple that shows across a flat fill.
        const std::array<int, 3> level{Nearest(origin, bits), Nearest(origin + 4 * slopeX, bits),
                                       Nearest(origin + 4 * slopeY, bits)};
        const int o = Expand(level[0], bits), h = Expand(level[1], bits), v = Expand(level[2], bits);
        long channelBest = 0;
        for (int pixel = 0; pixel < 16; ++pixel) {
            const int x = pixel % 4, y = pixel / 4;
            channelBest += ChannelMiss(target, static_cast<std::size_t>(pixel), c,
                                       Clamp255((x * (h - o) + y * (v - o) + 4 * o + 2) >> 2));
        }
        for (std::size_t corner = 0; corner < 3; ++corner) levels[corner][static_cast<std::size_t>(c)] = level[corner];
        total += channelBest;
    }
    if (total >= best.error) return;
    const auto& [origin, across, down] = levels;
    std::uint32_t high =
        static_cast<std::uint32_t>(origin[0]) << 25 | static_cast<std::uint32_t>(origin[1] >> 6) << 24 |
        static_cast<std::uint32_t>(origin[1] & 63) << 17 | static_cast<std::uint32_t>(origin[2] >> 5) << 16 |
        static_cast<std::uint32_t>(origin[2] >> 3 & 3) << 11 | static_cast<std::uint32_t>(origin[2] & 7) << 7 |
        static_cast<std::uint32_t>(across[0] >> 1) << 2 | 2u | static_cast<std::uint32_t>(across[0] & 1);
    SteerSum(high, 31, false);
    SteerSum(high, 23, false);
    SteerSum(high, 15, true);
    const std::uint32_t low = static_cast<std::uint32_t>(across[1]) << 25 |
                              static_cast<std::uint32_t>(across[2]) << 19 | static_cast<std::uint32_t>(down[0]) << 13 |
                              static_cast<std::uint32_t>(down[1]) << 6 | static_cast<std::uint32_t>(down[2]);
    best = {total, static_cast<std::uint64_t>(high) << 32 | low};
}

/// The pixels are premultiplied, so a colour is drawn over what lies under it as it is. As for the other form of
/// blocks, the error is taken over black and over white, which for an alpha already chosen comes to the distance from
/// the colour moved by half of what the alpha missed by.
void PackBlock(const std::array<std::array<int, 4>, 16>& block, std::uint8_t* out) {
    Alphas alphas{}, decoded{};
    for (std::size_t pixel = 0; pixel < 16; ++pixel) alphas[pixel] = block[pixel][3];
    WriteWord(EncodeAlpha(alphas, decoded), out);
    Target target{.alphas = decoded};
    for (std::size_t pixel = 0; pixel < 16; ++pixel)
        for (int c = 0; c < 3; ++c)
            target.colours[pixel][c] = Clamp255(block[pixel][c] + (decoded[pixel] - alphas[pixel]) / 2);
    Choice best;
    TryBlend(target, best);
    if (std::ranges::all_of(target.colours, [&target](const Rgb& colour) { return colour == target.colours[0]; })) {
        WriteWord(best.word, out + 8);
        return;
    }
    // Most of a page is flat or smooth, which the blend holds to within rounding.
    constexpr long kCloseEnough = 16;
    if (best.error > kCloseEnough) TryHalves(target, best);
    if (best.error > kCloseEnough) TryPairs(target, best);
    WriteWord(best.word, out + 8);
}

}  // namespace

std::size_t Bytes(int width, int height) {
    return static_cast<std::size_t>((width + kSide - 1) / kSide) * ((height + kSide - 1) / kSide) * kBlockBytes;
}

std::vector<std::uint8_t> Encode(int width, int height, std::span<const std::uint8_t> pixels) {
    std::vector<std::uint8_t> blocks(Bytes(width, height));
    const int blockRows = (height + kSide - 1) / kSide, blocksARow = (width + kSide - 1) / kSide;
    const auto packRows = [&](int first, int last) {
        std::uint8_t* out = blocks.data() + static_cast<std::size_t>(first) * blocksARow * kBlockBytes;
        for (int top = first * kSide; top < last * kSide; top += kSide)
            for (int left = 0; left < width; left += kSide, out += kBlockBytes) {
                std::array<std::array<int, 4>, 16> block{};
                for (int i = 0; i < 16; ++i) {
                    const int x = std::min(left + i % kSide, width - 1), y = std::min(top + i / kSide, height - 1);
                    for (int c = 0; c < 4; ++c)
                        block[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)] =
                            pixels[(static_cast<std::size_t>(y) * width + x) * 4 + static_cast<std::size_t>(c)];
                }
                PackBlock(block, out);
            }
    };
    // The search takes long enough on a large page to be worth sharing out in bands of rows.
    constexpr int kLeastBlocksABand = 4096;
    const int bands = std::clamp(blockRows * blocksARow / kLeastBlocksABand, 1,
                                 std::max(static_cast<int>(std::thread::hardware_concurrency()), 1));
    std::vector<std::future<void>> workers;
    for (int band = 1; band < bands; ++band)
        workers.push_back(
            std::async(std::launch::async, packRows, blockRows * band / bands, blockRows * (band + 1) / bands));
    packRows(0, blockRows / bands);
    for (std::future<void>& worker : workers) worker.get();
    return blocks;
}

void Decode(int width, int rows, const std::uint8_t* blocks, std::uint8_t* pixels) {
    for (int top = 0; top < rows; top += kSide)
        for (int left = 0; left < width; left += kSide, blocks += kBlockBytes) {
            const Alphas alphas = DecodeAlpha(ReadWord(blocks));
            const Colours colours = DecodeColour(ReadWord(blocks + 8));
            for (int i = 0; i < 16; ++i) {
                const int x = left + i % kSide, y = top + i / kSide;
                if (x >= width || y >= rows) continue;
                std::uint8_t* pixel = pixels + (static_cast<std::size_t>(y) * width + x) * 4;
                for (int c = 0; c < 3; ++c)
                    pixel[c] = static_cast<std::uint8_t>(colours[static_cast<std::size_t>(i)][c]);
                pixel[3] = static_cast<std::uint8_t>(alphas[static_cast<std::size_t>(i)]);
            }
        }
}

}  // namespace EtcBlocks
