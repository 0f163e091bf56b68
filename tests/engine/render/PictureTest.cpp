#include "engine/render/Picture.h"

#include <GLES3/gl3.h>
// After gl3.h, which it builds on.
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <fmt/format.h>
#include <zstd.h>

#include "engine/core/AtlasPage.h"
#include "engine/core/EtcBlocks.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "support/StageTest.h"

namespace {

using Pictures = StageTest;

TEST_F(Pictures, SurviveAFileAndRefuseDamagedBytes) {
    Picture picture(3, 2, {10, 20, 30, 40});
    picture.At(2, 0) = {200, 100, 50};
    const TemporaryFolder folder;
    ASSERT_TRUE(picture.Save(folder.Path() / "a.png"));
    EXPECT_EQ(Picture::Load(folder.Path() / "a.png").value().pixels, picture.pixels);

    const std::string png = picture.EncodePng();
    const std::string hugeJpeg("\xff\xd8\xff\xc0\x00\x11\x08\xff\x00\xff\x00\x03", 12);
    for (const std::string& bytes :
         {std::string(), std::string("<html>"), png.substr(0, 45), hugeJpeg, Picture(9000, 1).EncodePng()}) {
        EXPECT_FALSE(Picture::Decode(bytes));
    }
}

std::string RedPage(int width, int height) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {200, 0, 0, 200});
    pixels[4] = 100;  // The second pixel, so that the smaller copies have a mean to take.
    return AtlasPage::Encode(width, height, pixels);
}

TEST_F(Pictures, APackagedPageKeepsItsPixelsAndItsSmallerCopies) {
    AtlasPage::Size size;
    const auto pixels = AtlasPage::Decode(RedPage(8, 4), size);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(std::tuple(size.width, size.height, size.levels), std::tuple(8, 4, 3));
    ASSERT_EQ(pixels->size(), (32u + 8u + 2u) * 4);
    EXPECT_EQ((*pixels)[4], 100);
    EXPECT_EQ((*pixels)[32 * 4], (200 * 3 + 100 + 2) / 4) << "the first pixel of the half-size copy";
    EXPECT_EQ((*pixels)[40 * 4], 200 - 6) << "the quarter-size copy halves the half-size one";

    const TemporaryFolder folder;
    Files::Write(folder.Path() / "red.page", RedPage(64, 32));
    const TexturePtr texture = Texture::FromFile(folder.Path() / "red.page");
    EXPECT_EQ(std::pair(texture->Width(), texture->Height()), std::pair(64, 32));
    Make<RawImage>()->SetTexture(texture);
    EXPECT_EQ(Renderer::Screenshot().value().At(360, 640), Color32(200, 0, 0));
}

TEST_F(Pictures, APageStoredInBlocksIsDrawnAsStoredAndTakesItsSmallerCopies) {
    // Red and green columns two pixels wide: the page keeps them apart, the quarter-size copy mixes them.
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < 64 * 64; ++i) {
        const bool red = i % 4 < 2;
        pixels.insert(pixels.end(),
                      {static_cast<std::uint8_t>(red ? 255 : 0), static_cast<std::uint8_t>(red ? 0 : 255), 0, 255});
    }
    const TemporaryFolder folder;
    Files::Write(folder.Path() / "blocks.page", AtlasPage::Encode(64, 64, pixels, true));
    const Ref<RawImage> image = Make<RawImage>();
    image->SetTexture(Texture::FromFile(folder.Path() / "blocks.page"));
    image->GetNode()->SetSize({256, 256});
    Picture shot = Renderer::Screenshot().value();
    EXPECT_EQ(std::pair(shot.At(234, 640), shot.At(242, 640)), std::pair(Color32(255, 0, 0), Color32(0, 255, 0)));

    image->GetNode()->SetSize({16, 16});
    shot = Renderer::Screenshot().value();
    EXPECT_NEAR(shot.At(360, 640).r, 128, 8) << "drawn from the quarter-size copy";
    EXPECT_NEAR(shot.At(360, 640).g, 128, 8);
}

TEST_F(Pictures, APageUnpackedInBlocksOfRowsGivesTheSamePixelsAndOnlyTheLevelsAsked) {
    // Taller than one block, with every row unlike the next, so that a block put in the wrong place shows.
    constexpr int kWidth = 512, kHeight = 1024;
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            pixels.insert(pixels.end(), {static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(y >> 8),
                                         static_cast<std::uint8_t>(x), 255});
    const std::string page = AtlasPage::Encode(kWidth, kHeight, pixels);
    AtlasPage::Size size;
    const std::vector<std::uint8_t> whole = AtlasPage::Decode(page, size).value();

    for (const int levels : {1, 3}) {
        std::vector<std::uint8_t> rows;
        int last = -1, next = 0;
        const auto take = [&](int level, int top, int count, const std::uint8_t* block) {
            if (level != last) last = level, next = 0;
            EXPECT_EQ(top, next) << "level " << level;
            next = top + count;
            rows.insert(rows.end(), block, block + static_cast<std::size_t>(count) * (kWidth >> level) * 4);
        };
        ASSERT_TRUE(AtlasPage::DecodeRows(page, levels, take));
        EXPECT_EQ(last, levels - 1);
        ASSERT_EQ(rows.size(), (AtlasPage::Size{kWidth, kHeight, levels}.Bytes()));
        EXPECT_TRUE(std::equal(rows.begin(), rows.end(), whole.begin()));
    }
    for (const std::string_view damaged :
         {std::string_view(page).substr(0, page.size() - 3), std::string_view(page).substr(0, 20)})
        EXPECT_FALSE(AtlasPage::DecodeRows(damaged, 3, [](int, int, int, const std::uint8_t*) {}));

    // Taken a part at a time, the same rows come in the same order, each part at least as large as asked.
    for (const std::size_t part : {std::size_t{1}, std::size_t{300'000}, std::size_t{5'000'000}}) {
        AtlasPage::RowReader reader(page, 3, false);
        std::vector<std::uint8_t> rows;
        int reads = 0;
        while (!reader.Done()) {
            const std::size_t before = rows.size();
            ASSERT_TRUE(reader.Read(part, [&](int level, int, int count, const std::uint8_t* block) {
                rows.insert(rows.end(), block, block + static_cast<std::size_t>(count) * (kWidth >> level) * 4);
            }));
            EXPECT_TRUE(rows.size() - before >= part || reader.Done()) << part;
            ASSERT_LT(++reads, 1000);
        }
        EXPECT_EQ(rows, whole) << part;
    }
    // Damaged past some rows, it hands those on and then fails, and stays failed.
    AtlasPage::RowReader reader(std::string_view(page).substr(0, page.size() / 2), 3, false);
    std::size_t handed = 0;
    const auto count = [&](int level, int, int rows, const std::uint8_t*) {
        handed += static_cast<std::size_t>(rows) * (kWidth >> level) * 4;
    };
    while (reader.Read(100'000, count) && !reader.Done()) {
    }
    EXPECT_TRUE(reader.Done());
    EXPECT_GT(handed, 0u);
    EXPECT_LT(handed, whole.size());
    EXPECT_FALSE(reader.Read(0, count));
}

TEST_F(Pictures, APageFirstDrawnAtItsSizeIsSmoothWhenDrawnSmall) {
    // Red and blue columns, so that the smaller copies are purple all over and the page itself is purple nowhere.
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < 256 * 256; ++i) {
        const std::uint8_t red = i % 2 == 0 ? 200 : 0;
        pixels.insert(pixels.end(), {red, 0, static_cast<std::uint8_t>(200 - red), 255});
    }
    const TemporaryFolder folder;
    Files::Write(folder.Path() / "columns.page", AtlasPage::Encode(256, 256, pixels));
    const Ref<RawImage> image = Make<RawImage>();
    image->SetTexture(Texture::FromFile(folder.Path() / "columns.page"));
    image->GetNode()->SetSize({256, 256});
    Renderer::Screenshot();

    image->GetNode()->SetSize({40, 40});
    const Picture shot = Renderer::Screenshot().value();
    for (int x = 345; x < 375; x += 3) {
        const Color32 pixel = shot.At(x, 640);
        EXPECT_NEAR(pixel.r, 100, 4) << x;
        EXPECT_NEAR(pixel.b, 100, 4) << x;
    }
}

TEST_F(Pictures, APageDrawnOnlyFarSmallerTakesOnlyItsSmallerCopiesUntilItIsDrawnLarger) {
    // Red and blue columns: purple all over in the smaller copies, purple nowhere in the page itself.
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < 256 * 256; ++i) {
        const std::uint8_t red = i % 2 == 0 ? 200 : 0;
        pixels.insert(pixels.end(), {red, 0, static_cast<std::uint8_t>(200 - red), 255});
    }
    const TemporaryFolder folder;
    Files::Write(folder.Path() / "columns.page", AtlasPage::Encode(256, 256, pixels));
    const TexturePtr page = Texture::FromFile(folder.Path() / "columns.page");
    const Ref<RawImage> image = Make<RawImage>();
    image->SetTexture(page);
    const std::uint64_t read = Texture::FilesRead();

    for (const auto& [side, texels] : std::initializer_list<std::pair<float, int>>{
             {64, 64},    // a quarter: the quarter-size copy alone
             {100, 128},  // more than the quarter-size copy holds: read again, from the half-size one
             {128, 128},  // half: as it is
         }) {
        image->GetNode()->SetSize({side, side});
        const Picture shot = Renderer::Screenshot().value();
        EXPECT_EQ(page->TexelWidth(), texels) << side;
        EXPECT_NEAR(shot.At(360, 640).r, 100, 4) << side;
        EXPECT_NEAR(shot.At(361, 640).r, 100, 4) << side;
    }
    EXPECT_EQ(Texture::FilesRead() - read, 2u) << "read once small, and once more for the half-size copy";

    // Made ready ahead of a moment that may draw it at any size, as a screen about to open does.
    page->Prepare();
    EXPECT_EQ(page->TexelWidth(), 256);
    image->GetNode()->SetSize({256, 256});
    const std::uint64_t prepared = Texture::FilesRead();
    const Picture shot = Renderer::Screenshot().value();
    EXPECT_EQ(Texture::FilesRead(), prepared);
    EXPECT_EQ(std::abs(shot.At(300, 640).r - shot.At(301, 640).r), 200) << "drawn at its size, the page is read whole";
}

/// Draws frames until the pages asked for ahead have gone up, or a few seconds have passed.
void DrawUntilNoFileWaits() {
    for (int frame = 0; frame < 5000 && Texture::FilesWaiting() > 0; ++frame) {
        Renderer::DrawOffscreen();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// A device that does not take the page's blocks but takes the other form keeps the copy in that form that the
// content compiler writes beside it, at the same byte a pixel; one that takes neither unpacks the page as ever.
TEST_F(Pictures, APageInBlocksIsKeptInTheFormThatTheDeviceTakesAndDrawsAlikeInEither) {
    ASSERT_TRUE(Renderer::Screenshot()) << "a device to draw on";
    // Art of the kinds that pages hold: flat colours with hard edges between them, a dark outline, shading, and a
    // fade to nothing; opaque but for the fade, on a black screen, so that what is drawn is the page's colour. Its
    // blocks in the other form hold their colours in every way that that form has.
    constexpr int kSide = 128;
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            std::array<int, 4> colour{x * 2, 255 - y * 2, (x + y) % 256, 255};
            if (x >= 64 && y < 64)
                colour = (x / 8 + y / 8) % 2 ? std::array{250, 210, 40, 255} : std::array{30, 60, 200, 255};
            if (x < 64 && y >= 64 && std::abs((x - 32) * (x - 32) + (y - 96) * (y - 96) - 400) < 60)
                colour = {0, 0, 0, 255};
            if (x >= 64 && y >= 64) colour = {230, 90, 50, (x - 64) * 4};
            // Two shaded colours in turn, and stripes of two, which take the ways with two pairs and two halves.
            if (x < 32 && y < 32)
                colour = (x + y) % 2 ? std::array{200 + x / 2 % 2 * 30, 40 + x / 2 % 2 * 30, 40, 255}
                                     : std::array{40, 60 + y / 2 % 2 * 30, 180 + y / 2 % 2 * 30, 255};
            if (x >= 32 && x < 64 && y < 32)
                colour =
                    x % 4 < 2 ? std::array{200 + y % 2 * 24, 40, 40, 255} : std::array{40, 60, 180 + y % 2 * 24, 255};
            for (int c = 0; c < 3; ++c) pixels.push_back(AtlasPage::Premultiplied(colour[c], colour[3]));
            pixels.push_back(static_cast<std::uint8_t>(colour[3]));
        }
    const TemporaryFolder folder;
    const std::string blocks = AtlasPage::Encode(kSide, kSide, pixels, true);
    const std::string etc = AtlasPage::Encode(kSide, kSide, pixels, AtlasPage::Form::Etc);
    Files::Write(folder.Path() / "art.page", blocks);
    Files::Write(folder.Path() / std::string("art").append(AtlasPage::kEtcEnding), etc);
    const Ref<RawImage> image = Make<RawImage>();
    image->GetNode()->SetSize({kSide, kSide});
    struct Kept {
        unsigned format;
        std::int64_t bytes, room;
        std::vector<Color32> drawn;  // The page's place on the screen, row by row.
    };
    const auto keep = [&](std::string_view forms, bool soon) {
        GraphicsDevice::AllowBlocks(forms);
        Texture::ForgetFiles();
        const TexturePtr page = Texture::FromFile(folder.Path() / "art.page");
        if (soon) {
            page->PrepareSoon();
            DrawUntilNoFileWaits();
        }
        image->SetTexture(page);
        const Picture shot = Renderer::Screenshot().value();
        Kept kept{page->DeviceFormat(), page->DeviceBytes(), Texture::RoomUnderBudget(), {}};
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) kept.drawn.push_back(shot.At(360 - kSide / 2 + x, 640 - kSide / 2 + y));
        return kept;
    };
    const Kept asStored = keep("dxt5,etc2", false), asEtc = keep("etc2", false), unpacked = keep("none", false);
    const Kept etcSoon = keep("etc2", true);
    GraphicsDevice::AllowBlocks({});
    EXPECT_EQ(asStored.format, unsigned{GL_COMPRESSED_RGBA_S3TC_DXT5_EXT});
    EXPECT_EQ(asEtc.format, unsigned{GL_COMPRESSED_RGBA8_ETC2_EAC});
    EXPECT_EQ(etcSoon.format, unsigned{GL_COMPRESSED_RGBA8_ETC2_EAC});
    EXPECT_EQ(unpacked.format, unsigned{GL_RGBA8});
    EXPECT_EQ(asStored.bytes, kSide * kSide);
    EXPECT_EQ(asEtc.bytes, kSide * kSide);
    EXPECT_EQ(unpacked.bytes, 4 * kSide * kSide);
    EXPECT_EQ(asEtc.room, asStored.room) << "the budget counts a byte a pixel in either form";
    EXPECT_EQ(asEtc.room - unpacked.room, 3 * kSide * kSide);
    EXPECT_EQ(etcSoon.drawn, asEtc.drawn) << "read ahead or at once, the same";
    // Without the copy, as from an older build, or with one of another size, the page is unpacked as before.
    Files::Write(
        folder.Path() / std::string("art").append(AtlasPage::kEtcEnding),
        AtlasPage::Encode(kSide / 2, kSide, std::vector<std::uint8_t>(kSide * kSide * 2, 0), AtlasPage::Form::Etc));
    EXPECT_EQ(keep("etc2", false).format, unsigned{GL_RGBA8});
    // Nor is a copy in the other form of blocks, as a file put in its place, or one with fewer levels than the page,
    // read at once or ahead.
    const std::string other = AtlasPage::Encode(kSide, kSide, pixels, true);
    std::string fewer = "QPAGEE\n";
    for (const std::uint32_t word : {std::uint32_t{kSide}, std::uint32_t{kSide}, std::uint32_t{1}}) {
        for (int shift = 0; shift < 32; shift += 8) fewer.push_back(static_cast<char>(word >> shift));
    }
    const std::vector<std::uint8_t> level = EtcBlocks::Encode(kSide, kSide, pixels);
    const std::size_t header = fewer.size();
    fewer.resize(header + ZSTD_compressBound(level.size()));
    fewer.resize(header + ZSTD_compress(fewer.data() + header, fewer.size() - header, level.data(), level.size(), 3));
    for (const std::string& copy : {other, fewer}) {
        Files::Write(folder.Path() / std::string("art").append(AtlasPage::kEtcEnding), copy);
        for (const bool soon : {false, true}) {
            const Kept kept = keep("etc2", soon);
            EXPECT_EQ(kept.format, unsigned{GL_RGBA8}) << soon;
            EXPECT_EQ(kept.drawn, unpacked.drawn) << soon;
        }
    }
    // A copy whose blocks are damaged past its header is reported, and the page is unpacked in its place rather than
    // drawn as nothing.
    Files::Write(folder.Path() / std::string("art").append(AtlasPage::kEtcEnding), etc.substr(0, etc.size() / 2));
    for (const bool soon : {false, true}) {
        const ExpectedErrors errors;
        const Kept kept = keep("etc2", soon);
        EXPECT_EQ(kept.format, unsigned{GL_RGBA8}) << soon;
        EXPECT_EQ(kept.drawn, unpacked.drawn) << soon;
        EXPECT_TRUE(errors.Mention(AtlasPage::kEtcEnding)) << soon;
    }
    std::filesystem::remove(folder.Path() / std::string("art").append(AtlasPage::kEtcEnding));
    EXPECT_EQ(keep("etc2", false).drawn, unpacked.drawn);
    GraphicsDevice::AllowBlocks({});

    // The device draws the page's blocks as they unpack here, each way that they hold colours in alike; and the
    // two forms come close to each other.
    AtlasPage::Size size;
    const std::vector<std::uint8_t> unpackedEtc = AtlasPage::Decode(etc, size).value();
    int worst = 0, unlike = 0;
    double total = 0;
    for (int i = 0; i < kSide * kSide; ++i) {
        const auto at = static_cast<std::size_t>(i);
        EXPECT_EQ(asEtc.drawn[at], Color32(unpackedEtc[at * 4], unpackedEtc[at * 4 + 1], unpackedEtc[at * 4 + 2]))
            << i % kSide << "," << i / kSide;
        const Color32 a = asEtc.drawn[at], b = asStored.drawn[at];
        for (const int difference : {a.r - b.r, a.g - b.g, a.b - b.b}) {
            worst = std::max(worst, std::abs(difference));
            total += std::abs(difference);
            unlike += std::abs(difference) > 16;
        }
    }
    // The two shaded colours in turn are the hardest for both; elsewhere they hardly differ.
    EXPECT_LT(total / (3.0 * kSide * kSide), 3.0);
    EXPECT_LT(unlike, kSide * kSide * 3 * 4 / 100);
    EXPECT_LE(worst, 24);
}

// A page asked for ahead comes with its smaller copies if any of those who asked for it before it went up wanted
// them, read once all the same; one that nobody asked them for comes without, and holds a third less.
TEST_F(Pictures, APageAskedForAheadComesOnceWithTheSmallerCopiesThatAnyAskingWanted) {
    ASSERT_TRUE(Renderer::Screenshot()) << "a device to prepare for";
    const TemporaryFolder folder;
    Files::Write(folder.Path() / "grey.page",
                 AtlasPage::Encode(64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 128), true));
    const std::vector<std::pair<std::vector<bool>, bool>> cases = {
        {{false}, false}, {{true}, true}, {{false, true}, true}, {{true, false}, true}, {{false, false}, false}};
    for (const auto& [asked, copies] : cases) {
        SCOPED_TRACE(::testing::PrintToString(asked));
        const TexturePtr page = Texture::FromFile(folder.Path() / "grey.page");
        const std::uint64_t read = Texture::FilesRead();
        for (const bool small : asked) page->PrepareSoon(small);
        DrawUntilNoFileWaits();
        ASSERT_EQ(Texture::FilesWaiting(), 0);
        EXPECT_EQ(Texture::FilesRead() - read, 1u);
        EXPECT_EQ(page->DeviceBytes(true) > page->DeviceBytes(false), copies);
    }
}

TEST_F(Pictures, APageAskedForAheadGoesUpInALaterFrameWithItsSmallerCopiesAndIsNotReadAgainToBeDrawn) {
    // Red and green columns two pixels wide: the page keeps them apart, the quarter-size copy mixes them.
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < 64 * 64; ++i) {
        const bool red = i % 4 < 2;
        pixels.insert(pixels.end(),
                      {static_cast<std::uint8_t>(red ? 255 : 0), static_cast<std::uint8_t>(red ? 0 : 255), 0, 255});
    }
    ASSERT_TRUE(Renderer::Screenshot()) << "a device to prepare for";
    for (const bool blocks : {false, true}) {
        const TemporaryFolder folder;
        Files::Write(folder.Path() / "columns.page", AtlasPage::Encode(64, 64, pixels, blocks));
        const TexturePtr page = Texture::FromFile(folder.Path() / "columns.page");
        const std::uint64_t read = Texture::FilesRead();
        page->PrepareSoon(true);
        EXPECT_EQ(Texture::FilesRead(), read) << "nothing goes up in the frame that asks";
        DrawUntilNoFileWaits();
        ASSERT_EQ(Texture::FilesWaiting(), 0) << blocks;
        EXPECT_EQ(Texture::FilesRead() - read, 1u) << blocks;

        const Ref<RawImage> image = Make<RawImage>();
        image->SetTexture(page);
        image->GetNode()->SetSize({16, 16});
        Picture shot = Renderer::Screenshot().value();
        EXPECT_NEAR(shot.At(360, 640).r, 128, 8) << blocks << ": drawn from the quarter-size copy";
        EXPECT_NEAR(shot.At(360, 640).g, 128, 8) << blocks;
        image->GetNode()->SetSize({256, 256});
        shot = Renderer::Screenshot().value();
        EXPECT_EQ(std::pair(shot.At(234, 640), shot.At(242, 640)), std::pair(Color32(255, 0, 0), Color32(0, 255, 0)))
            << blocks;
        EXPECT_EQ(Texture::FilesRead() - read, 1u) << blocks;
        image->GetNode()->Destroy();
    }
}

// Drawn at its size before the read asked for ahead has gone up, a page is read then with the smaller copies that were
// asked for, and is not read again when it is first drawn small.
TEST_F(Pictures, APageAskedForAheadWithItsSmallerCopiesAndDrawnMeanwhileTakesThemThen) {
    ASSERT_TRUE(Renderer::Screenshot()) << "a device to prepare for";
    const TemporaryFolder folder;
    Files::Write(folder.Path() / "red.page", RedPage(64, 32));
    Files::Write(folder.Path() / "large.page", RedPage(512, 512));
    // Pages asked for before it keep the unpacking busy, so that it is drawn before its own read goes up.
    std::vector<TexturePtr> before;
    for (int i = 0; i < 4; ++i) {
        before.push_back(Texture::FromFile(folder.Path() / "large.page"));
        before.back()->PrepareSoon();
    }
    const TexturePtr page = Texture::FromFile(folder.Path() / "red.page");
    const Ref<RawImage> image = Make<RawImage>();
    image->SetTexture(page);
    image->GetNode()->SetSize({64, 32});
    const std::uint64_t read = Texture::FilesRead();
    page->PrepareSoon(true);
    EXPECT_GT(Renderer::Screenshot().value().At(360, 640).r, 100);
    DrawUntilNoFileWaits();
    image->GetNode()->SetSize({16, 8});
    EXPECT_GT(Renderer::Screenshot().value().At(360, 640).r, 100);
    EXPECT_EQ(Texture::FilesRead() - read, 1u + before.size()) << "read once, with its smaller copies";
    EXPECT_GT(page->DeviceBytes(true), page->DeviceBytes(false));
}

TEST_F(Pictures, APageAskedForAheadThatIsDrawnGoneOrDamagedMeanwhileIsReadAsEverAndReportedOnce) {
    const TemporaryFolder folder;
    Files::Write(folder.Path() / "red.page", RedPage(64, 32));
    Files::Write(folder.Path() / "short.page", RedPage(64, 32).substr(0, 40));

    ASSERT_TRUE(Renderer::Screenshot()) << "a device to prepare for";
    // Drawn in the frame that asks, before the unpacking could be done: read then, and not put in place again.
    const TexturePtr drawn = Texture::FromFile(folder.Path() / "red.page");
    const Ref<RawImage> image = Make<RawImage>();
    image->SetTexture(drawn);
    image->GetNode()->SetSize({64, 32});
    const std::uint64_t read = Texture::FilesRead();
    drawn->PrepareSoon();
    EXPECT_GT(Renderer::Screenshot().value().At(360, 640).r, 100);
    DrawUntilNoFileWaits();
    EXPECT_EQ(Texture::FilesRead() - read, 1u);

    // Gone before its pixels could go up.
    for (int i = 0; i < 20; ++i) Texture::FromFile(folder.Path() / "red.page")->PrepareSoon();
    DrawUntilNoFileWaits();
    EXPECT_EQ(Texture::FilesWaiting(), 0);

    const ExpectedErrors errors;
    const TexturePtr damaged = Texture::FromFile(folder.Path() / "short.page");
    damaged->PrepareSoon();
    DrawUntilNoFileWaits();
    image->SetTexture(damaged);
    EXPECT_EQ(Renderer::Screenshot().value().At(360, 640), Color32(0, 0, 0));
    Renderer::Screenshot();
    EXPECT_EQ(errors.Lines.size(), 1u);
    EXPECT_TRUE(errors.Mention("short.page"));
}

/// A page of four bands of rows, each of its own colour, from the top: red, green, blue and white.
std::string BandedPage(int width, int height, AtlasPage::Form form) {
    static constexpr std::array<std::array<std::uint8_t, 4>, 4> kBands{
        {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}}};
    std::vector<std::uint8_t> pixels;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const auto& band = kBands[static_cast<std::size_t>(row * 4 / height)];
            pixels.insert(pixels.end(), band.begin(), band.end());
        }
    }
    return AtlasPage::Encode(width, height, pixels, form);
}

std::string BandedPage(int width, int height, bool blocks) {
    return BandedPage(width, height, blocks ? AtlasPage::Form::Blocks : AtlasPage::Form::Pixels);
}

/// The middle of each band of a page drawn 64 units high in the middle of the screen.
std::vector<Color32> Bands(const Picture& shot) {
    std::vector<Color32> bands;
    for (const int y : {616, 632, 648, 664}) bands.push_back(shot.At(360, y));
    return bands;
}

TEST_F(Pictures, APageAskedForAheadGoesUpOverSomeFramesAndTheRestAtOnceWhenDrawnFirst) {
    ASSERT_TRUE(Renderer::Screenshot()) << "a device to prepare for";
    for (const bool blocks : {false, true}) {
        const TemporaryFolder folder;
        Files::Write(folder.Path() / "bands.page", BandedPage(64, 64, blocks));
        const Ref<RawImage> image = Make<RawImage>();
        image->GetNode()->SetSize({64, 64});
        const TexturePtr read = Texture::FromFile(folder.Path() / "bands.page");
        image->SetTexture(read);
        const std::vector<Color32> whole = Bands(Renderer::Screenshot().value());
        for (std::size_t band = 1; band < whole.size(); ++band)
            EXPECT_NE(whole[band], whole[band - 1]) << blocks << ": the four bands show";

        for (const bool drawnFirst : {false, true}) {
            const TexturePtr page = Texture::FromFile(folder.Path() / "bands.page");
            const std::uint64_t reads = Texture::FilesRead();
            page->PrepareSoon();
            // Until its storage is made and its first rows go up.
            for (int frame = 0; frame < 5000 && Texture::FilesRead() == reads; ++frame) {
                Renderer::DrawOffscreen();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ASSERT_EQ(Texture::FilesRead() - reads, 1u) << blocks;
            EXPECT_EQ(Texture::FilesWaiting(), 1) << blocks << ": the rest of it goes up in the next frames";
            if (!drawnFirst) DrawUntilNoFileWaits();
            image->SetTexture(page);
            EXPECT_EQ(Bands(Renderer::Screenshot().value()), whole) << blocks << drawnFirst;
            EXPECT_EQ(Texture::FilesWaiting(), 0) << blocks << drawnFirst;
            EXPECT_EQ(Texture::FilesRead() - reads, 1u) << blocks << drawnFirst << ": not read again";
        }
        image->GetNode()->Destroy();
    }
}

// Each frame that a page asked for ahead goes up in tells what it sent, so that the frames of a moment met for the
// first time can be told from the later ones that find it there: in all, the page's bytes, over some frames or the
// rest at once when drawn first.
TEST_F(Pictures, EachFrameThatAPageAskedForAheadGoesUpInCountsWhatItSent) {
    ASSERT_TRUE(Renderer::Screenshot()) << "a device to prepare for";
    for (const bool blocks : {false, true}) {
        const TemporaryFolder folder;
        Files::Write(folder.Path() / "bands.page", BandedPage(64, 64, blocks));
        const std::uint64_t pageBytes = blocks ? 64 * 64 : 64 * 64 * 4;
        const Ref<RawImage> image = Make<RawImage>();
        image->GetNode()->SetSize({64, 64});
        for (const bool drawnFirst : {false, true}) {
            SCOPED_TRACE(::testing::Message() << blocks << drawnFirst);
            const TexturePtr page = Texture::FromFile(folder.Path() / "bands.page");
            const std::uint64_t reads = Texture::FilesRead(), before = Texture::BytesUploaded();
            page->PrepareSoon();
            for (int frame = 0; frame < 5000 && Texture::FilesRead() == reads; ++frame) {
                Renderer::DrawOffscreen();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ASSERT_EQ(Texture::FilesWaiting(), 1);
            const std::uint64_t first = Texture::BytesUploaded() - before;
            EXPECT_GT(first, 0u);
            EXPECT_LT(first, pageBytes);
            if (drawnFirst) {
                image->SetTexture(page);
                Renderer::DrawOffscreen();
            } else {
                for (int frame = 0; frame < 10 && Texture::FilesWaiting() > 0; ++frame) {
                    const std::uint64_t sent = Texture::BytesUploaded();
                    Renderer::DrawOffscreen();
                    EXPECT_GT(Texture::BytesUploaded(), sent) << "frame " << frame;
                }
            }
            EXPECT_EQ(Texture::FilesWaiting(), 0);
            EXPECT_EQ(Texture::BytesUploaded() - before, pageBytes);
            image->SetTexture(nullptr);
        }
        image->GetNode()->Destroy();
    }
}

// A page that would take more than the unpacking holds whole, as the people's on a large screen, goes up a block of
// rows at a time as it is unpacked, over some frames, or the rest at once when drawn first, and shows the same: in
// pixels, without smaller copies of its own (made once it is up), in blocks, and from its copy in the other form.
TEST_F(Pictures, APageTooLargeToHoldWholeIsUnpackedAsItGoesUpAndShowsTheSame) {
    ASSERT_TRUE(Renderer::Screenshot()) << "a device to prepare for";
    struct Case {
        int width, height;
        AtlasPage::Form form;
        std::string_view blocks;  // The forms that the device takes.
    };
    const TemporaryFolder folder;
    for (const auto& [width, height, form, blocks] :
         {Case{2048, 2100, AtlasPage::Form::Pixels, "dxt5,etc2"},
          Case{2050, 2102, AtlasPage::Form::Pixels, "dxt5,etc2"},
          Case{4096, 4096, AtlasPage::Form::Blocks, "dxt5,etc2"}, Case{4096, 4096, AtlasPage::Form::Etc, "etc2"}}) {
        SCOPED_TRACE(::testing::Message() << width << "x" << height << " " << blocks);
        GraphicsDevice::AllowBlocks(blocks);
        Texture::ForgetFiles();
        const bool etc = form == AtlasPage::Form::Etc;
        // A file of its own for each, as the pictures of the one before may be drawn once more as they go.
        const std::string name = fmt::format("bands{}x{}{}", width, height, etc ? "etc" : "");
        Files::Write(folder.Path() / (name + ".page"), BandedPage(width, height, etc ? AtlasPage::Form::Blocks : form));
        if (etc) Files::Write(folder.Path() / (name + ".etc.page"), BandedPage(width, height, form));
        // Drawn at its size over the whole screen, and small over that, so that the screen shows rows of every block
        // of its largest level and of its smallest copy.
        const Ref<RawImage> large = Make<RawImage>(), image = Make<RawImage>();
        large->GetNode()->SetSize({static_cast<float>(width), static_cast<float>(height)});
        image->GetNode()->SetSize({64, 64});
        const auto show = [&](const TexturePtr& page) {
            large->SetTexture(page);
            image->SetTexture(page);
        };
        show(Texture::FromFile(folder.Path() / (name + ".page")));
        const Picture whole = Renderer::Screenshot().value();
        const std::vector<Color32> bands = Bands(whole);
        for (std::size_t band = 1; band < bands.size(); ++band) EXPECT_NE(bands[band], bands[band - 1]);

        for (const bool drawnFirst : {false, true}) {
            const TexturePtr page = Texture::FromFile(folder.Path() / (name + ".page"));
            const std::uint64_t reads = Texture::FilesRead();
            const int unpacked = Texture::PagesUnpackedAsTheyWentUp();
            const std::uint64_t uploaded = Texture::BytesUploaded();
            page->PrepareSoon(true);
            for (int frame = 0; frame < 5000 && Texture::FilesRead() == reads; ++frame) {
                Renderer::DrawOffscreen();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ASSERT_EQ(Texture::FilesRead() - reads, 1u) << drawnFirst;
            EXPECT_EQ(Texture::FilesWaiting(), 1) << drawnFirst << ": the rest of it goes up in the next frames";
            if (!drawnFirst) DrawUntilNoFileWaits();
            show(page);
            EXPECT_TRUE(Renderer::Screenshot().value().pixels == whole.pixels) << drawnFirst;
            EXPECT_EQ(Texture::FilesWaiting(), 0) << drawnFirst;
            EXPECT_EQ(Texture::FilesRead() - reads, 1u) << drawnFirst << ": not read again";
            EXPECT_EQ(Texture::PagesUnpackedAsTheyWentUp() - unpacked, 1) << drawnFirst;
            const std::int64_t bytes = std::int64_t{width} * height * (form == AtlasPage::Form::Pixels ? 4 : 1);
            EXPECT_EQ(page->DeviceBytes(true), bytes * 4 / 3) << drawnFirst;
            // Its largest level at least, whichever of its smaller copies the file holds rather than the device makes.
            EXPECT_GE(Texture::BytesUploaded() - uploaded, static_cast<std::uint64_t>(bytes))
                << drawnFirst << ": each frame that it went up in tells what it sent";
        }
        for (const Ref<RawImage>& drawn : {large, image}) {
            drawn->GetNode()->SetActive(false);
            drawn->GetNode()->Destroy();
        }
    }
    GraphicsDevice::AllowBlocks({});

    Files::Write(folder.Path() / "bands.page", BandedPage(2048, 2100, false));
    const Ref<RawImage> large = Make<RawImage>(), image = Make<RawImage>();
    large->GetNode()->SetSize({2048, 2100});
    image->GetNode()->SetSize({64, 64});
    const auto show = [&](const TexturePtr& page) {
        large->SetTexture(page);
        image->SetTexture(page);
    };
    // Damaged past its first rows, it is read again as any damaged page is: reported once, and drawn as nothing.
    const std::string bytes = Files::Read(folder.Path() / "bands.page").value();
    Files::Write(folder.Path() / "short.page", bytes.substr(0, bytes.size() / 2));
    const ExpectedErrors errors;
    const TexturePtr damaged = Texture::FromFile(folder.Path() / "short.page");
    damaged->PrepareSoon(true);
    DrawUntilNoFileWaits();
    show(damaged);
    Renderer::Screenshot();
    EXPECT_EQ(Renderer::Screenshot().value().At(360, 640), Color32(0, 0, 0));
    EXPECT_EQ(errors.Lines.size(), 1u);
    EXPECT_TRUE(errors.Mention("short.page"));
}

TEST_F(Pictures, APageGivenUpForAnotherLeavesItsStorageForAMomentToAPageOfItsSize) {
    ASSERT_TRUE(Renderer::Screenshot()) << "a device to draw on";
    const TemporaryFolder folder;
    std::vector<std::uint8_t> reds;
    for (int i = 0; i < 64 * 64; ++i) reds.insert(reds.end(), {255, 0, 0, 255});
    Files::Write(folder.Path() / "red.page", AtlasPage::Encode(64, 64, reds, true));
    Files::Write(folder.Path() / "bands.page", BandedPage(64, 64, true));
    Files::Write(folder.Path() / "small.page", BandedPage(32, 64, true));
    const TexturePtr red = Texture::FromFile(folder.Path() / "red.page");
    const TexturePtr bands = Texture::FromFile(folder.Path() / "bands.page");
    const TexturePtr small = Texture::FromFile(folder.Path() / "small.page");
    const Ref<RawImage> image = Make<RawImage>();
    image->GetNode()->SetSize({64, 64});
    image->SetTexture(bands);
    const std::vector<Color32> drawn = Bands(Renderer::Screenshot().value());
    image->GetNode()->SetActive(false);
    bands->Unload();
    for (int frame = 0; frame < 30; ++frame) Renderer::DrawOffscreen();

    // One also drawn small has its smaller copies, which a page drawn only at its size leaves unused.
    red->WillBeShrunk();
    red->Prepare();
    const unsigned storage = red->DeviceName();
    red->Unload(true);
    small->Prepare();
    EXPECT_NE(small->DeviceName(), storage) << "a page of another size makes its own";
    bands->Prepare();
    EXPECT_EQ(bands->DeviceName(), storage);
    image->GetNode()->SetActive(true);
    EXPECT_EQ(Bands(Renderer::Screenshot().value()), drawn) << "nothing of the page before shows";

    image->GetNode()->SetActive(false);
    bands->Unload(true);
    for (int frame = 0; frame < 30; ++frame) Renderer::DrawOffscreen();
    EXPECT_FALSE(glIsTexture(storage)) << "given back once no page has come for it";

    // Given up for another, a page drawn small forgets it: read again, it takes the storage of a page drawn only at
    // its size, and its smaller copies once drawn small again.
    const auto levels = [](unsigned name) {
        GLint count = 0;
        glBindTexture(GL_TEXTURE_2D, name);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_LEVELS, &count);
        return count;
    };
    bands->Prepare();
    const unsigned plain = bands->DeviceName();
    EXPECT_EQ(levels(plain), 1);
    bands->Unload(true);
    red->Prepare();
    EXPECT_EQ(red->DeviceName(), plain);
    red->WillBeShrunk();
    red->Prepare();
    EXPECT_EQ(levels(red->DeviceName()), AtlasPage::kLevels);
    image->GetNode()->Destroy();
}

TEST_F(Pictures, ALightCopyIsTheMeanOfTheAreaEachPixelCovers) {
    // One channel of a 6 by 3 page; the others follow it.
    const std::vector<int> page{90, 0, 0, 30, 60, 90, 0, 0, 0, 30, 60, 90, 0, 0, 180, 30, 60, 90};
    std::vector<std::uint8_t> pixels;
    for (const int value : page) pixels.insert(pixels.end(), 4, static_cast<std::uint8_t>(value));
    const std::vector<std::uint8_t> light = AtlasPage::TwoThirds(6, 3, pixels);
    ASSERT_EQ(light.size(), 4u * 2 * 4);
    std::vector<int> red;
    for (std::size_t at = 0; at < light.size(); at += 4) red.push_back(light[at]);
    // Each light pixel takes one whole pixel and half of the next, a side.
    EXPECT_EQ(red, (std::vector<int>{40, 0, 40, 80, 0, 80, 40, 80}));
}

TEST_F(Pictures, APageIsDrawnFromItsLightCopyUntilTheScreenShowsMoreThanOnePixelAUnit) {
    // The light copy is green on its left and blue on its right, so that a copy on the device of the page's size, or
    // one read only in part, shows.
    std::vector<std::uint8_t> red, light;
    for (int i = 0; i < 12 * 12; ++i) red.insert(red.end(), {200, 0, 0, 255});
    for (int i = 0; i < 8 * 8; ++i) {
        const std::uint8_t left = i % 8 < 4 ? 200 : 0;
        light.insert(light.end(), {0, left, static_cast<std::uint8_t>(200 - left), 255});
    }
    const TemporaryFolder folder;
    Files::Write(folder.Path() / "a.page", AtlasPage::Encode(12, 12, red));
    Files::Write(folder.Path() / "a.light.page", AtlasPage::Encode(8, 8, light));
    Files::Write(folder.Path() / "b.page", AtlasPage::Encode(12, 12, red));
    Files::Write(folder.Path() / "b.light.page", AtlasPage::Encode(9, 8, light));
    const TexturePtr page = Texture::FromFile(folder.Path() / "a.page");
    EXPECT_EQ(std::tuple(page->Width(), page->Height(), page->TexelWidth()), std::tuple(12, 12, 8));
    const Ref<RawImage> image = Make<RawImage>();
    image->SetTexture(page);
    image->GetNode()->SetSize({120, 120});
    const Color32 green(0, 200, 0), blue(0, 0, 200);

    // Shows at 1, 1.5 and 0.75 pixels a unit: the image spans 120, 180 and 90 pixels about the middle.
    Picture shot = Renderer::Screenshot().value();
    EXPECT_EQ(std::pair(shot.At(330, 640), shot.At(390, 640)), std::pair(green, blue)) << "720x1280";
    Stage::Current().SetScreenSize({1080, 1920});
    shot = Renderer::Screenshot().value();
    EXPECT_EQ(std::pair(shot.At(495, 960), shot.At(585, 960)), std::pair(Color32(200, 0, 0), Color32(200, 0, 0)))
        << "read again at 1080x1920";
    Stage::Current().SetScreenSize({540, 960});
    shot = Renderer::Screenshot().value();
    EXPECT_EQ(std::pair(shot.At(247, 480), shot.At(292, 480)), std::pair(green, blue)) << "and back at 540x960";

    image->SetTexture(Texture::FromFile(folder.Path() / "b.page"));
    EXPECT_EQ(Renderer::Screenshot().value().At(270, 480), Color32(200, 0, 0))
        << "a copy of another layout is not used";
}

TEST_F(Pictures, ALightCopyTakesItsSmallerCopiesOnlyBelowHalfItsOwnSize) {
    const TemporaryFolder folder;
    Files::Write(folder.Path() / "a.page", AtlasPage::Encode(384, 384, std::vector<std::uint8_t>(384 * 384 * 4, 255)));
    Files::Write(folder.Path() / "a.light.page",
                 AtlasPage::Encode(256, 256, std::vector<std::uint8_t>(256 * 256 * 4, 255)));
    const TexturePtr page = Texture::FromFile(folder.Path() / "a.page");
    const Ref<RawImage> whole = Make<RawImage>(), smaller = Make<RawImage>();
    whole->SetTexture(page);
    smaller->SetTexture(page);
    whole->GetNode()->SetSize({400, 400});

    // At 720x1280 each unit is a pixel. A picture drawn with the smaller copies takes a call of its own, since so
    // much of the page is drawn near its size.
    for (const auto& [size, calls] : std::initializer_list<std::pair<float, int>>{
             {142, 1},  // 1.8 texels of the light copy a pixel, though 2.7 of the page
             {120, 2},  // 2.13 of the light copy
             {100, 2},
         }) {
        smaller->GetNode()->SetSize({size, size});
        EXPECT_EQ(Renderer::Prepare().drawCalls, calls) << size;
    }
}

TEST_F(Pictures, ADamagedPageIsReportedOnceAndDrawsNothing) {
    const std::string page = RedPage(8, 4);
    std::string wider = page;
    wider[7] = 16;
    std::string huge = page;
    huge[8] = 0x7f;
    for (const auto& [name, bytes] : std::initializer_list<std::pair<const char*, std::string>>{
             {"page.png", "not a picture"},
             {"short.page", page.substr(0, page.size() - 3)},
             {"wider.page", wider},
             {"huge.page", huge},
             {"short.light.page", RedPage(8, 8).substr(0, RedPage(8, 8).size() - 3)},
         }) {
        const TemporaryFolder folder;
        Files::Write(folder.Path() / name, bytes);
        // A damaged light copy, of the page's layout, goes with a sound page.
        const std::string pageName = std::string(name).ends_with(".light.page") ? "short.page" : name;
        if (pageName != name) Files::Write(folder.Path() / pageName, RedPage(12, 12));
        Make<RawImage>()->SetTexture(Texture::FromFile(folder.Path() / pageName));

        const ExpectedErrors errors;
        Renderer::Screenshot();
        EXPECT_EQ(Renderer::Screenshot().value().At(360, 640), Color32(0, 0, 0)) << name;
        EXPECT_EQ(errors.Lines.size(), 1u) << name;
        EXPECT_TRUE(errors.Mention(name));
    }
    // So does a damaged page in the other form of blocks, on a device that keeps that, whose clear blocks are clear.
    GraphicsDevice::AllowBlocks("etc2");
    const std::vector<std::uint8_t> grey(16 * 16 * 4, 128);
    const std::string etc = AtlasPage::Encode(16, 16, grey, AtlasPage::Form::Etc);
    {
        const TemporaryFolder folder;
        Files::Write(folder.Path() / "page.page", etc.substr(0, etc.size() - 3));
        const TexturePtr texture = Texture::FromFile(folder.Path() / "page.page");
        Make<RawImage>()->SetTexture(texture);
        const ExpectedErrors errors;
        EXPECT_EQ(Renderer::Screenshot().value().At(360, 640), Color32(0, 0, 0));
        EXPECT_EQ(texture->DeviceFormat(), unsigned{GL_COMPRESSED_RGBA8_ETC2_EAC});
        EXPECT_EQ(errors.Lines.size(), 1u);
        EXPECT_TRUE(errors.Mention("page.page"));
    }
    // A damaged copy in that form beside a sound page is reported too, once, and the page is unpacked in its place;
    // so is one of the light copy beside a sound light copy, which a screen of one pixel a unit draws.
    const Ref<RawImage> shown = Make<RawImage>();
    for (const bool light : {false, true}) {
        SCOPED_TRACE(light);
        const TemporaryFolder folder;
        const auto grey24 = std::vector<std::uint8_t>(24 * 24 * 4, 128),
                   grey16 = std::vector<std::uint8_t>(16 * 16 * 4, 128);
        Files::Write(folder.Path() / "page.page", AtlasPage::Encode(24, 24, grey24, true));
        if (light) Files::Write(folder.Path() / "page.light.page", AtlasPage::Encode(16, 16, grey16, true));
        const std::string copy = light ? "page.light.etc.page" : "page.etc.page";
        const std::string sound =
            AtlasPage::Encode(light ? 16 : 24, light ? 16 : 24, light ? grey16 : grey24, AtlasPage::Form::Etc);
        Files::Write(folder.Path() / copy, sound.substr(0, sound.size() - 3));
        const TexturePtr texture = Texture::FromFile(folder.Path() / "page.page");
        shown->SetTexture(texture);
        const ExpectedErrors errors;
        Renderer::Screenshot();
        const Color32 drawn = Renderer::Screenshot().value().At(360, 640);
        // Grey as its blocks hold it.
        for (const int channel : {drawn.r, drawn.g, drawn.b}) EXPECT_NEAR(channel, 128, 6);
        EXPECT_EQ(texture->DeviceFormat(), unsigned{GL_RGBA8});
        EXPECT_EQ(errors.Lines.size(), 1u);
        EXPECT_TRUE(errors.Mention(copy));
    }
    GraphicsDevice::AllowBlocks({});
}

TEST_F(Pictures, ATextureShowsWhatIsWrittenAfterItWasDrawn) {
    const TexturePtr texture = Texture::Create(3, 3, TextureFormat::Coverage);
    Make<RawImage>()->SetTexture(texture);
    Renderer::Screenshot();
    const std::uint8_t row[] = {255, 255, 255};
    texture->Write(0, 0, 3, 1, row, 3);

    const Picture shot = Renderer::Screenshot().value();
    EXPECT_EQ(shot.At(360, 595), Color32(255, 255, 255));
    EXPECT_EQ(shot.At(360, 685), Color32(0, 0, 0));
    EXPECT_THROW(texture->Write(1, 0, 3, 1, row, 3), std::out_of_range);
}

// A glyph or two written into a large page that is already on the device send their own pixels, not the rows between
// them, and the page shows what a page written whole with the same pixels shows.
TEST_F(Pictures, SmallBlocksWrittenIntoADrawnTextureSendOnlyTheirPixelsAndShowAsAWholeWriteDoes) {
    struct Block {
        int x, y, width, height;
    };
    // Far apart, side by side along a row as glyphs are drawn, and at the far corner.
    const Block blocks[] = {{3, 5, 7, 9}, {11, 5, 6, 12}, {200, 150, 9, 5}, {40, 230, 5, 7}, {252, 251, 4, 5}};
    for (const TextureFormat format : {TextureFormat::Coverage, TextureFormat::Color}) {
        SCOPED_TRACE(format == TextureFormat::Color ? "colour" : "coverage");
        constexpr int kSide = 256;
        const int bytes = format == TextureFormat::Color ? 4 : 1;
        std::vector<std::uint8_t> whole(std::size_t{kSide} * kSide * bytes, 0);
        if (format == TextureFormat::Color) {
            for (std::size_t i = 3; i < whole.size(); i += 4) whole[i] = 255;
        }
        const TexturePtr written = Texture::Create(kSide, kSide, format);
        written->Write(0, 0, kSide, kSide, whole.data(), kSide * bytes);
        const Ref<RawImage> image = Make<RawImage>();
        image->GetNode()->SetSize({2 * kSide, 2 * kSide});
        image->SetTexture(written);
        Renderer::Screenshot();

        const std::uint64_t sentBefore = Texture::BytesWritten();
        std::size_t writtenBytes = 0;
        for (std::size_t b = 0; b < std::size(blocks); ++b) {
            const auto [x, y, width, height] = blocks[b];
            std::vector<std::uint8_t> pixels(std::size_t{1} * width * height * bytes);
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                // Varied from texel to texel and channel to channel, so that a block sent from the wrong place shows.
                pixels[i] =
                    static_cast<std::uint8_t>(format == TextureFormat::Color && i % 4 == 3 ? 255 : 40 + 30 * b + i);
            }
            written->Write(x, y, width, height, pixels.data(), width * bytes);
            for (int row = 0; row < height; ++row) {
                std::copy_n(&pixels[std::size_t{1} * row * width * bytes], width * bytes,
                            &whole[(std::size_t{1} * (y + row) * kSide + x) * bytes]);
            }
            writtenBytes += pixels.size();
        }
        const Picture shown = Renderer::Screenshot().value();
        const std::uint64_t sent = Texture::BytesWritten() - sentBefore;
        EXPECT_GE(sent, writtenBytes);
        EXPECT_LT(sent, 2 * writtenBytes);

        const TexturePtr fresh = Texture::Create(kSide, kSide, format);
        fresh->Write(0, 0, kSide, kSide, whole.data(), kSide * bytes);
        image->SetTexture(fresh);
        EXPECT_TRUE(Renderer::Screenshot().value().pixels == shown.pixels);
        image->GetNode()->Destroy();
    }
}

// A texture to be written, as a page of glyphs is, takes memory only for the rows written into it so far: a page of
// glyphs is made for a game's worth of them and is mostly empty for long, and it is held beside the device's copy.
TEST_F(Pictures, ATextureTakesMemoryOnlyForWhatIsWrittenIntoIt) {
    const auto resident = [] {
        long pages = 0, residentPages = 0;
        std::FILE* statm = std::fopen("/proc/self/statm", "r");
        if (!statm || std::fscanf(statm, "%ld %ld", &pages, &residentPages) != 2) residentPages = -1;
        if (statm) std::fclose(statm);
        return static_cast<std::int64_t>(residentPages) * 4096;
    };
    constexpr int kSide = 2048;
    const std::int64_t before = resident();
    if (before < 0) GTEST_SKIP() << "no /proc to read the memory from";
    const TexturePtr page = Texture::Create(kSide, kSide, TextureFormat::Distance);
    const std::vector<std::uint8_t> glyph(std::size_t{40} * 40, 200);
    page->Write(8, 8, 40, 40, glyph.data(), 40);
    EXPECT_LT(resident() - before, std::int64_t{kSide} * kSide / 4) << "a quarter of what it would take filled";
}

}  // namespace
