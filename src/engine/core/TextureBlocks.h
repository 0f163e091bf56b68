#pragma once

#include <cstdint>
#include <span>
#include <vector>

/// Pictures packed in blocks of 4 by 4 pixels, 16 bytes a block, that the graphics device samples as they are: a
/// quarter of the memory of four bytes a pixel. Each block holds two colours in 5-6-5 bits with a choice of four
/// between them for each pixel, and two alphas with a choice of eight; a block at the right or bottom edge of a picture
/// whose sides are not multiples of 4 repeats the last column or row.
namespace TextureBlocks {

constexpr int kSide = 4;
constexpr int kBlockBytes = 16;

/// The bytes of a picture of that size.
std::size_t Bytes(int width, int height);
/// Packs premultiplied RGBA pixels, top row first.
std::vector<std::uint8_t> Encode(int width, int height, std::span<const std::uint8_t> pixels);
/// Unpacks the blocks of `rows` pixel rows into RGBA pixels, `width` * `rows` * 4 bytes. `blocks` starts at the blocks
/// of the first row, which is the first of a block.
void Decode(int width, int rows, const std::uint8_t* blocks, std::uint8_t* pixels);

}  // namespace TextureBlocks
