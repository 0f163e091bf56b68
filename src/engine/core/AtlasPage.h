#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The form in which the content compiler packages an atlas page, made to be quick to load: premultiplied RGBA, top
/// row first, followed by each smaller copy at half the size of the one before, all compressed with Zstandard. A page
/// may instead hold its levels in blocks (see TextureBlocks), which a device that samples them keeps as they are; such
/// a page comes with a copy beside it in the other form of blocks (see EtcBlocks), for devices that sample only those.
namespace AtlasPage {

/// The picture and the two copies that atlas pages are spaced for.
constexpr int kLevels = 3;

/// Pages hold one and a half pixels a design unit, enough for large screens. Each also comes as a light copy at two
/// thirds of its size, for screens that show at most one pixel a unit, with the same layout: a sprite's place on the
/// page, as a share of its sides, is the same on both. The copy's file is named as the page's with this ending.
constexpr std::string_view kLightEnding = ".light.page";
/// Pages whose sides are multiples of this have an exact light copy that keeps the smaller copies.
constexpr int kLightSideStep = 12;
/// The copy of a page, or of its light copy, in the other form of blocks is named as that file with this ending:
/// "a.etc.page" beside "a.page", "a.light.etc.page" beside "a.light.page".
constexpr std::string_view kEtcEnding = ".etc.page";

/// How a page holds its levels.
enum class Form {
    Pixels,  ///< RGBA.
    Blocks,  ///< In blocks, see TextureBlocks.
    Etc,     ///< In the other form of blocks, see EtcBlocks.
};

struct Size {
    int width = 0, height = 0, levels = 1;
    bool blocks = false;  // Held in blocks of 4 by 4 pixels rather than as RGBA.
    bool etc = false;     // Those blocks are of the other form.

    /// The bytes of all the levels together, as stored.
    std::size_t Bytes() const;
};

/// `pixels` are premultiplied RGBA. Pages whose sides are multiples of 4 get their smaller copies; only those are put
/// in blocks when `blocks` asks for it.
std::string Encode(int width, int height, std::span<const std::uint8_t> pixels, bool blocks = false);
/// The same in any form; a page whose sides are not multiples of 4 is held as pixels whatever the form asked.
std::string Encode(int width, int height, std::span<const std::uint8_t> pixels, Form form);
/// The light copy of premultiplied RGBA pixels whose sides are multiples of 3: each 3 by 3 block becomes 2 by 2, each
/// new pixel the mean of the area it covers.
std::vector<std::uint8_t> TwoThirds(int width, int height, std::span<const std::uint8_t> pixels);
/// Reads the header only. Nothing for another kind of file or an unreasonable size.
std::optional<Size> ReadSize(std::string_view bytes);
/// Unpacks the blocks of `rows` pixel rows of a level in the page's form of blocks into RGBA (see
/// TextureBlocks::Decode).
void DecodeBlocks(const Size& size, int width, int rows, const std::uint8_t* blocks, std::uint8_t* pixels);
/// Gives the RGBA pixels of every level, unpacked from blocks if need be, or nothing for damaged bytes.
std::optional<std::vector<std::uint8_t>> Decode(std::string_view bytes, Size& size);
/// Unpacks every level as stored, in blocks if the page holds them so, straight into `into`, which must hold exactly
/// their Size::Bytes(): nothing of the size of the page is held beside it, where a decompressor that hands rows on
/// keeps a copy of all it has unpacked, for the rest to refer back to. False for damaged bytes or another size.
bool DecodeInto(std::string_view bytes, std::span<std::uint8_t> into);
/// Hands on the rows of a level: its number, its first row, how many rows, and their pixels.
using RowsOfLevel = std::function<void(int level, int top, int rows, const std::uint8_t* pixels)>;
/// Unpacks the first `levels` levels a block of rows at a time, so that the whole is never held at once as pixels
/// (the decompressor still keeps the stored levels it has unpacked), and leaves the rest packed. False for damaged
/// bytes, which may come after some rows were handed on. The rows come as RGBA pixels, or, from a page held in blocks
/// when `asBlocks` asks for them so, as its blocks: whole rows of blocks, the last one of a level perhaps covering
/// fewer than 4 rows.
bool DecodeRows(std::string_view bytes, int levels, const RowsOfLevel& rows, bool asBlocks = false);

/// DecodeRows taken a part at a time: each Read goes on where the last one ended. It refers to `bytes`, which must
/// outlive it.
class RowReader {
public:
    RowReader(std::string_view bytes, int levels, bool asBlocks);
    ~RowReader();
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    /// Hands on the next blocks of rows, until they come to at least `bytes` (as handed on) or the levels end; all
    /// that are left with 0. False for damaged bytes, then and in every later Read.
    bool Read(std::size_t bytes, const RowsOfLevel& rows);
    /// Whether all of the levels asked for have been handed on.
    bool Done() const { return m_failed || m_level >= m_levels; }

private:
    std::string_view m_packed;
    std::optional<Size> m_size;
    int m_levels = 0;
    bool m_asBlocks = false, m_failed = false;
    struct Context;
    std::unique_ptr<Context> m_context;
    std::size_t m_read = 0;  // Of the packed bytes.
    int m_level = 0, m_top = 0;
    std::vector<std::uint8_t> m_block, m_unpacked;
};

/// The premultiplied RGBA bytes of a straight-alpha pixel, rounded as the renderer premultiplies.
std::uint8_t Premultiplied(unsigned channel, unsigned alpha);

}  // namespace AtlasPage
