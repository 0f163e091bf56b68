#pragma once

#include <cstdint>
#include <span>
#include <vector>

/// Pictures packed in the other form of blocks of 4 by 4 pixels, 16 bytes a block, that every OpenGL ES 3 device
/// samples as they are (ETC2 colour with EAC alpha): a quarter of the memory of four bytes a pixel, as TextureBlocks
/// is, for devices that do not take those. Each block holds its alpha as a base, a step and one of sixteen tables of
/// eight offsets, and its colour in one of five ways: two halves of the block (side by side or one above the other),
/// each a colour whose brightness each pixel moves by one of four amounts, the two colours held apart or one as an
/// offset from the other; a single colour and a pair apart (a hard edge against shading); two pairs; or a colour at
/// three corners with the rest of the block a smooth blend between them. Bytes are in the order the device reads them,
/// the most significant of each half first. A block at the right or bottom edge of a picture whose sides are not
/// multiples of 4 repeats the last column or row.
namespace EtcBlocks {

constexpr int kSide = 4;
constexpr int kBlockBytes = 16;

/// The bytes of a picture of that size, the same as in the other form.
std::size_t Bytes(int width, int height);
/// Packs premultiplied RGBA pixels, top row first. It searches each block's ways for the closest, which takes
/// longer than unpacking by far: for the content compiler.
std::vector<std::uint8_t> Encode(int width, int height, std::span<const std::uint8_t> pixels);
/// Unpacks the blocks of `rows` pixel rows into RGBA pixels, `width` * `rows` * 4 bytes. `blocks` starts at the blocks
/// of the first row, which is the first of a block.
void Decode(int width, int rows, const std::uint8_t* blocks, std::uint8_t* pixels);

}  // namespace EtcBlocks
