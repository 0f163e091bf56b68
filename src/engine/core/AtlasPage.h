#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The form in which the content compiler packages an atlas page, made to be quick to load: premultiplied RGBA, top
/// row first, followed by each smaller copy at half the size of the one before, all compressed with Zstandard.
namespace AtlasPage {

/// The picture and the two copies that atlas pages are spaced for.
constexpr int kLevels = 3;

struct Size {
    int width = 0, height = 0, levels = 1;

    /// The bytes of all the levels together.
    std::size_t Bytes() const;
};

/// `pixels` are premultiplied RGBA. Pages whose sides are multiples of 4 get their smaller copies.
std::string Encode(int width, int height, std::span<const std::uint8_t> pixels);
/// Reads the header only. Nothing for another kind of file or an unreasonable size.
std::optional<Size> ReadSize(std::string_view bytes);
/// Gives the pixels of every level, or nothing for damaged bytes.
std::optional<std::vector<std::uint8_t>> Decode(std::string_view bytes, Size& size);

/// The premultiplied RGBA bytes of a straight-alpha pixel, rounded as the renderer premultiplies.
std::uint8_t Premultiplied(unsigned channel, unsigned alpha);

}  // namespace AtlasPage
