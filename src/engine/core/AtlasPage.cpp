#include "engine/core/AtlasPage.h"

#include <zstd.h>

#include <algorithm>
#include <array>
#include <memory>

#include "engine/core/EtcBlocks.h"
#include "engine/core/TextureBlocks.h"

namespace AtlasPage {
namespace {

constexpr std::string_view kMagic = "QPAGE1\n";
constexpr std::string_view kBlocksMagic = "QPAGEB\n";  // Of the same length.
constexpr std::string_view kEtcMagic = "QPAGEE\n";
constexpr std::size_t kHeader = kMagic.size() + 3 * 4;
// As for pictures: every device that we run on takes this size, and it bounds what a hostile header can ask for.
constexpr int kLargestSide = 8192;
constexpr int kCompression = 9;
// What a page's rows refer back to when they are packed, and so what a decompressor that hands them on a block at a
// time keeps beside them: 1 MB, where the level alone would take 4.
constexpr int kWindowLog = 20;
// What is unpacked at once.
constexpr std::size_t kBlockBytes = 1 << 20;

void PutWord(std::string& bytes, std::uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(word >> shift));
}

std::uint32_t Word(std::string_view bytes, std::size_t at) {
    std::uint32_t word = 0;
    for (int i = 3; i >= 0; --i) word = word << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return word;
}

/// Each pixel of the next level is the mean of four of this one.
void AddHalf(std::vector<std::uint8_t>& levels, std::size_t from, int width, int height) {
    const auto at = [&](int x, int y, int channel) {
        return unsigned{levels[from + (static_cast<std::size_t>(y) * width + x) * 4 + channel]};
    };
    std::vector<std::uint8_t> half;
    half.reserve(static_cast<std::size_t>(width / 2) * (height / 2) * 4);
    for (int y = 0; y < height; y += 2)
        for (int x = 0; x < width; x += 2)
            for (int c = 0; c < 4; ++c)
                half.push_back(static_cast<std::uint8_t>(
                    (at(x, y, c) + at(x + 1, y, c) + at(x, y + 1, c) + at(x + 1, y + 1, c) + 2) / 4));
    levels.insert(levels.end(), half.begin(), half.end());
}

}  // namespace

std::vector<std::uint8_t> TwoThirds(int width, int height, std::span<const std::uint8_t> pixels) {
    // Each new pixel covers one and a half old ones a side: the whole of one and half of the next.
    constexpr std::array<std::array<unsigned, 3>, 2> kWeights{{{2, 1, 0}, {0, 1, 2}}};
    const int lightWidth = width / 3 * 2, lightHeight = height / 3 * 2;
    std::vector<std::uint8_t> light(static_cast<std::size_t>(lightWidth) * lightHeight * 4);
    for (int y = 0; y < lightHeight; ++y)
        for (int x = 0; x < lightWidth; ++x)
            for (int channel = 0; channel < 4; ++channel) {
                unsigned sum = 0;
                for (int row = 0; row < 3; ++row)
                    for (int column = 0; column < 3; ++column) {
                        const std::size_t at =
                            (static_cast<std::size_t>(y / 2 * 3 + row) * width + x / 2 * 3 + column) * 4 + channel;
                        sum += pixels[at] * kWeights[y % 2][row] * kWeights[x % 2][column];
                    }
                light[(static_cast<std::size_t>(y) * lightWidth + x) * 4 + channel] =
                    static_cast<std::uint8_t>((sum + 4) / 9);
            }
    return light;
}

std::size_t Size::Bytes() const {
    std::size_t bytes = 0;
    for (int level = 0; level < levels; ++level) {
        const int levelWidth = std::max(width >> level, 1), levelHeight = std::max(height >> level, 1);
        bytes += blocks ? TextureBlocks::Bytes(levelWidth, levelHeight)
                        : static_cast<std::size_t>(levelWidth) * levelHeight * 4;
    }
    return bytes;
}

std::uint8_t Premultiplied(unsigned channel, unsigned alpha) {
    return static_cast<std::uint8_t>((channel * alpha + 127) / 255);
}

void DecodeBlocks(const Size& size, int width, int rows, const std::uint8_t* blocks, std::uint8_t* pixels) {
    if (size.etc) {
        EtcBlocks::Decode(width, rows, blocks, pixels);
    } else {
        TextureBlocks::Decode(width, rows, blocks, pixels);
    }
}

std::string Encode(int width, int height, std::span<const std::uint8_t> pixels, bool blocks) {
    return Encode(width, height, pixels, blocks ? Form::Blocks : Form::Pixels);
}

std::string Encode(int width, int height, std::span<const std::uint8_t> pixels, Form form) {
    const bool spaced = width % 4 == 0 && height % 4 == 0;
    const bool blocks = form != Form::Pixels && spaced;
    const Size size{width, height, spaced ? kLevels : 1, blocks, blocks && form == Form::Etc};
    std::vector<std::uint8_t> levels(pixels.begin(), pixels.end());
    std::vector<std::size_t> starts{0};
    for (int level = 1; level < size.levels; ++level) {
        starts.push_back(levels.size());
        AddHalf(levels, starts[level - 1], width >> (level - 1), height >> (level - 1));
    }
    if (size.blocks) {
        std::vector<std::uint8_t> packed;
        packed.reserve(size.Bytes());
        for (int level = 0; level < size.levels; ++level) {
            const auto levelPixels = std::span(levels).subspan(starts[static_cast<std::size_t>(level)]);
            const std::vector<std::uint8_t> level_blocks =
                size.etc ? EtcBlocks::Encode(width >> level, height >> level, levelPixels)
                         : TextureBlocks::Encode(width >> level, height >> level, levelPixels);
            packed.insert(packed.end(), level_blocks.begin(), level_blocks.end());
        }
        levels = std::move(packed);
    }

    std::string bytes(size.etc ? kEtcMagic : size.blocks ? kBlocksMagic : kMagic);
    for (const int word : {size.width, size.height, size.levels}) PutWord(bytes, word);
    bytes.resize(kHeader + ZSTD_compressBound(levels.size()));
    const std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> context(ZSTD_createCCtx(), ZSTD_freeCCtx);
    if (!context || ZSTD_isError(ZSTD_CCtx_setParameter(context.get(), ZSTD_c_compressionLevel, kCompression)) ||
        ZSTD_isError(ZSTD_CCtx_setParameter(context.get(), ZSTD_c_windowLog, kWindowLog)))
        return {};
    const std::size_t packed =
        ZSTD_compress2(context.get(), bytes.data() + kHeader, bytes.size() - kHeader, levels.data(), levels.size());
    if (ZSTD_isError(packed)) return {};
    bytes.resize(kHeader + packed);
    return bytes;
}

std::optional<Size> ReadSize(std::string_view bytes) {
    const bool etc = bytes.starts_with(kEtcMagic), blocks = etc || bytes.starts_with(kBlocksMagic);
    if (bytes.size() < kHeader || !(bytes.starts_with(kMagic) || blocks)) return std::nullopt;
    const Size size{static_cast<int>(Word(bytes, kMagic.size())), static_cast<int>(Word(bytes, kMagic.size() + 4)),
                    static_cast<int>(Word(bytes, kMagic.size() + 8)), blocks, etc};
    const auto sensible = [](int side) { return side > 0 && side <= kLargestSide; };
    if (!sensible(size.width) || !sensible(size.height) || size.levels < 1 || size.levels > kLevels)
        return std::nullopt;
    if (blocks && (size.width % 4 != 0 || size.height % 4 != 0)) return std::nullopt;
    return size;
}

bool DecodeInto(std::string_view bytes, std::span<std::uint8_t> into) {
    const std::optional<Size> size = ReadSize(bytes);
    if (!size || into.size() != size->Bytes()) return false;
    const std::string_view packed = bytes.substr(kHeader);
    if (ZSTD_getFrameContentSize(packed.data(), packed.size()) != into.size()) return false;
    const std::size_t unpacked = ZSTD_decompress(into.data(), into.size(), packed.data(), packed.size());
    return !ZSTD_isError(unpacked) && unpacked == into.size();
}

std::optional<std::vector<std::uint8_t>> Decode(std::string_view bytes, Size& size) {
    const std::optional<Size> read = ReadSize(bytes);
    if (!read) return std::nullopt;
    std::vector<std::uint8_t> pixels(read->Bytes());
    if (!DecodeInto(bytes, pixels)) return std::nullopt;
    size = *read;
    if (!read->blocks) return pixels;
    std::vector<std::uint8_t> rgba(Size{read->width, read->height, read->levels}.Bytes());
    for (int level = 0, from = 0, to = 0; level < read->levels; ++level) {
        const int width = read->width >> level, height = read->height >> level;
        DecodeBlocks(*read, width, height, pixels.data() + from, rgba.data() + to);
        from += static_cast<int>(TextureBlocks::Bytes(width, height));
        to += width * height * 4;
    }
    return rgba;
}

}  // namespace AtlasPage

namespace AtlasPage {

bool DecodeRows(std::string_view bytes, int levels, const RowsOfLevel& rows, bool asBlocks) {
    RowReader reader(bytes, levels, asBlocks);
    return reader.Read(0, rows);
}

struct RowReader::Context {
    std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> context{ZSTD_createDCtx(), ZSTD_freeDCtx};
};

RowReader::RowReader(std::string_view bytes, int levels, bool asBlocks)
    : m_size(ReadSize(bytes)), m_asBlocks(asBlocks) {
    m_failed = !m_size;
    if (m_failed) return;
    m_packed = bytes.substr(kHeader);
    m_levels = std::min(levels, m_size->levels);
    m_context = std::make_unique<Context>();
    m_failed = ZSTD_getFrameContentSize(m_packed.data(), m_packed.size()) != m_size->Bytes() || !m_context->context;
}

RowReader::~RowReader() = default;

bool RowReader::Read(std::size_t bytes, const RowsOfLevel& rows) {
    std::size_t handed = 0;
    while (!Done() && (bytes == 0 || handed < bytes)) {
        const int width = std::max(m_size->width >> m_level, 1), height = std::max(m_size->height >> m_level, 1);
        // A page held in blocks is read a row of blocks at a time: 4 rows of pixels, or those left at the bottom.
        const int step = m_size->blocks ? TextureBlocks::kSide : 1;
        const std::size_t rowBytes =
            m_size->blocks ? TextureBlocks::Bytes(width, step) / step : static_cast<std::size_t>(width) * 4;
        const int blockRows = static_cast<int>(std::max<std::size_t>(kBlockBytes / rowBytes / step, 1)) * step;
        m_block.resize(static_cast<std::size_t>(std::min(blockRows, (height + step - 1) / step * step)) * rowBytes);
        const bool unpack = m_size->blocks && !m_asBlocks;
        if (unpack) m_unpacked.resize(static_cast<std::size_t>(blockRows) * width * 4);
        const int count = std::min(blockRows, height - m_top);
        const std::size_t wanted = static_cast<std::size_t>((count + step - 1) / step * step) * rowBytes;
        ZSTD_outBuffer output{m_block.data(), wanted, 0};
        ZSTD_inBuffer input{m_packed.data(), m_packed.size(), m_read};
        while (output.pos < output.size) {
            const std::size_t before = output.pos + input.pos;
            const std::size_t left = ZSTD_decompressStream(m_context->context.get(), &output, &input);
            // An error, a frame that ends too soon, or one that has nothing more to give.
            if (ZSTD_isError(left) || (output.pos < output.size && (left == 0 || output.pos + input.pos == before))) {
                m_failed = true;
                return false;
            }
        }
        m_read = input.pos;
        if (unpack) {
            DecodeBlocks(*m_size, width, count, m_block.data(), m_unpacked.data());
            rows(m_level, m_top, count, m_unpacked.data());
            handed += static_cast<std::size_t>(count) * width * 4;
        } else {
            rows(m_level, m_top, count, m_block.data());
            handed += wanted;
        }
        if ((m_top += count) >= height) {
            ++m_level;
            m_top = 0;
        }
    }
    return !m_failed;
}

}  // namespace AtlasPage
