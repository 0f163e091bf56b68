#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>

#include "engine/core/AtlasPage.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"

namespace {

struct Placed {
    const char* what;
    Vec2 bottomLeft, topRight;
    Affine transform;
    Rect clip;
    float pixelsPerUnit;
    bool onPixels;
};

TEST(TexelsOnPixels, OnlyAPictureDrawnTexelForPixelOnWholePixelsNeedsNoMixing) {
    const SpritePtr sprite = Sprite::Create(Texture::FromPicture(Picture(16, 8, {200, 100, 50})));
    const Rect everything{-1000, -1000, 2000, 2000};
    const std::vector<Placed> cases = {
        {"at its size on whole pixels", {10, 20}, {26, 28}, {}, everything, 1, true},
        {"moved a whole pixel by its transform", {10, 20}, {26, 28}, {{1, 0}, {0, 1}, {3, -7}}, everything, 1, true},
        {"a hair off, which no weight holds", {10.001f, 20}, {26.001f, 28}, {}, everything, 1, true},
        {"half a pixel off", {10.5f, 20}, {26.5f, 28}, {}, everything, 1, false},
        {"a third of a pixel up", {10, 20.33f}, {26, 28.33f}, {}, everything, 1, false},
        {"twice its size", {10, 20}, {42, 36}, {}, everything, 1, false},
        {"a little larger", {10, 20}, {26.2f, 28}, {}, everything, 1, false},
        {"half its size in units, at two pixels a unit", {5, 10}, {13, 14}, {}, everything, 2, true},
        {"its size in units, at two pixels a unit", {5, 10}, {21, 18}, {}, everything, 2, false},
        {"mirrored", {10, 20}, {26, 28}, {{-1, 0}, {0, 1}, {60, 0}}, everything, 1, true},
        {"upside down", {10, 20}, {26, 28}, {{1, 0}, {0, -1}, {0, 90}}, everything, 1, true},
        {"turned a quarter", {10, 20}, {26, 28}, {{0, 1}, {-1, 0}, {60, 0}}, everything, 1, false},
        {"cut by a clip between pixels", {10, 20}, {26, 28}, {}, {12.3f, 21.6f, 7.1f, 4.9f}, 1, true},
    };
    for (const Placed& placed : cases) {
        SCOPED_TRACE(placed.what);
        Mesh mesh;
        mesh.AddSprite(*sprite, placed.bottomLeft, placed.topRight);
        DrawList list;
        list.Begin({0, 0, 100, 100}, placed.pixelsPerUnit);
        list.Add(mesh, {.transform = placed.transform, .color = Color::White(), .clip = placed.clip});
        list.Finish();
        ASSERT_EQ(list.Batches().size(), 1u);
        EXPECT_EQ(list.TexelsOnPixels(list.Batches()[0], Vec2{1, 1} * placed.pixelsPerUnit), placed.onPixels);
    }
}

TEST(TexelsOnPixels, APictureOnWholePixelsShowsEachTexelAndOneBetweenThemMixesThem) {
    if (!GraphicsDevice::Acquire()) GTEST_SKIP() << "no graphics device";
    // Stripes a texel wide, which any mixing of neighbours greys.
    Picture stripes(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) stripes.At(x, y) = x % 2 ? Color32{255, 255, 255} : Color32{0, 0, 0};
    }
    const SpritePtr sprite = Sprite::Create(Texture::FromPicture(stripes));
    const auto shades = [&](Vec2 at) {
        Mesh mesh;
        mesh.AddSprite(*sprite, at, at + Vec2{8, 8});
        DrawList list;
        list.Begin({0, 0, 16, 16});
        list.Add(mesh, {.color = Color::White(), .clip = {0, 0, 16, 16}});
        list.Finish();
        Painter::PaintOffscreen(list, 16, 16, Color::Black());
        std::set<int> seen;
        const Picture shot = Painter::ReadOffscreen();
        for (int y = 6; y < 10; ++y) {
            for (int x = 6; x < 10; ++x) seen.insert(shot.At(x, y).r);
        }
        return seen;
    };
    EXPECT_EQ(shades({4, 4}), (std::set<int>{0, 255}));
    // Half a pixel over, each pixel lies between two texels and takes half of each.
    const std::set<int> between = shades({4.5f, 4});
    EXPECT_GT(*between.begin(), 100);
    EXPECT_LT(*between.rbegin(), 155);
}

/// A packaged page of `width` by `height` pixels, opaque, in columns a pixel wide of black and white, or `colour`.
TexturePtr ColumnsPage(const TemporaryFolder& folder, int width, int height,
                       std::optional<std::array<std::uint8_t, 3>> colour = std::nullopt) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) {
        const std::uint8_t shade = i % 2 ? 255 : 0;
        const auto [r, g, b] = colour.value_or(std::array{shade, shade, shade});
        pixels.insert(pixels.end(), {r, g, b, 255});
    }
    const auto file = folder.Path() / fmt::format("columns{}.page", colour ? "-plain" : "");
    Files::Write(file, AtlasPage::Encode(width, height, pixels));
    return Texture::FromFile(file);
}

struct Snapped {
    const char* what;
    Vec2 bottomLeft, topRight;
    float pixelsPerUnit;
    bool packaged;
    bool onPixels;
    float movedPixels;  // How far its left edge goes, in pixels.
};

TEST(TexelsOnPixels, APackagedPictureDrawnAtItsSizeBetweenPixelsMovesOntoThemAndNoOtherMoves) {
    const TemporaryFolder folder;
    // 24 by 12 pixels: at one and a half pixels a unit, 16 by 8 units.
    const SpritePtr page = Sprite::Create(ColumnsPage(folder, 24, 12));
    const SpritePtr made = Sprite::Create(Texture::FromPicture(Picture(24, 12, {200, 100, 50})));
    const std::vector<Snapped> cases = {
        {"on whole pixels", {10, 20}, {34, 32}, 1, true, true, 0},
        {"half a pixel over", {10.5f, 20}, {34.5f, 32}, 1, true, true, -0.5f},
        {"a third of a pixel up", {10, 20.33f}, {34, 32.33f}, 1, true, true, 0},
        {"a fifth of a pixel left", {9.8f, 20}, {33.8f, 32}, 1, true, true, 0.2f},
        {"on an odd unit at one and a half pixels a unit", {11, 21}, {27, 29}, 1.5f, true, true, -0.5f},
        {"twice its size, between pixels", {10.5f, 20}, {58.5f, 44}, 1, true, false, 0},
        {"a picture made in memory, between pixels", {10.5f, 20}, {34.5f, 32}, 1, false, false, 0},
    };
    for (const Snapped& placed : cases) {
        SCOPED_TRACE(placed.what);
        Mesh mesh;
        mesh.AddSprite(placed.packaged ? *page : *made, placed.bottomLeft, placed.topRight);
        DrawList list;
        list.Begin({0, 0, 100, 100}, placed.pixelsPerUnit);
        list.Add(mesh, {.color = Color::White(), .clip = {0, 0, 100, 100}});
        list.Finish();
        ASSERT_EQ(list.Batches().size(), 1u);
        EXPECT_EQ(list.TexelsOnPixels(list.Batches()[0], Vec2{1, 1} * placed.pixelsPerUnit), placed.onPixels);
        float left = 1e9f, width = 0;
        for (const DrawList::DeviceVertex& vertex : list.Vertices()) left = std::min(left, vertex.position.x);
        for (const DrawList::DeviceVertex& vertex : list.Vertices()) width = std::max(width, vertex.position.x - left);
        EXPECT_NEAR((left - placed.bottomLeft.x) * placed.pixelsPerUnit, placed.movedPixels, 0.01f);
        EXPECT_NEAR(width, placed.topRight.x - placed.bottomLeft.x, 0.001f) << "it moves whole";
    }
}

TEST(TexelsOnPixels, APictureMovedOntoPixelsShowsEachTexelAndLeavesNoGapToItsNeighbour) {
    if (!GraphicsDevice::Acquire()) GTEST_SKIP() << "no graphics device";
    const TemporaryFolder folder;
    const SpritePtr stripes = Sprite::Create(ColumnsPage(folder, 12, 12));
    const SpritePtr red = Sprite::Create(ColumnsPage(folder, 12, 12, std::array<std::uint8_t, 3>{255, 0, 0}));
    // At one and a half pixels a unit, each is 8 units wide; they meet at 12.5 units, 18.75 pixels.
    Mesh left, right;
    left.AddSprite(*stripes, {4.5f, 4}, {12.5f, 12});
    right.AddSprite(*red, {12.5f, 4}, {20.5f, 12});
    DrawList list;
    list.Begin({0, 0, 24, 16}, 1.5f);
    for (const Mesh* mesh : {&left, &right}) list.Add(*mesh, {.color = Color::White(), .clip = {0, 0, 24, 16}});
    list.Finish();
    Painter::PaintOffscreen(list, 36, 24, Color{0, 0, 1});
    const Picture shot = Painter::ReadOffscreen();
    std::set<int> shades;
    for (int x = 8; x < 17; ++x) shades.insert(shot.At(x, 12).r);
    EXPECT_EQ(shades, (std::set<int>{0, 255})) << "each texel as it is, none mixed with its neighbour";
    for (int x = 7; x < 31; ++x) EXPECT_NE(shot.At(x, 12), Color32(0, 0, 255)) << "a gap at " << x;
}

}  // namespace

TEST(Batching, SmallOnesOfAPageKeepOutOfTheCallOfItsLargeOnesSoThatAGridOfCellsTakesAFewCalls) {
    // A grid of lines of cells, as a book's: each a slot near its size with a picture from another page over it, and
    // on the last of each line a small icon from the slots' page.
    const TemporaryFolder folder;
    const SpritePtr page = Sprite::Create(ColumnsPage(folder, 64, 64));
    const SpritePtr pictures = Sprite::Create(Texture::FromPicture(Picture(16, 16, {200, 100, 50})));
    const Rect view{0, 0, 400, 1000};
    std::vector<std::pair<const Sprite*, Rect>> parts;
    for (int line = 0; line < 9; ++line) {
        const float y = 110.f * static_cast<float>(line);
        for (int cell = 0; cell < 4; ++cell) {
            const float x = 100.f * static_cast<float>(cell);
            parts.push_back({page.get(), {x, y, 60, 60}});
            parts.push_back({pictures.get(), {x + 10, y + 10, 40, 40}});
        }
        parts.push_back({page.get(), {350, y + 2, 8, 8}});
    }
    std::vector<Mesh> meshes(parts.size());
    DrawList list;
    list.Begin(view);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Rect& box = parts[i].second;
        meshes[i].AddSprite(*parts[i].first, box.Min(), box.Max());
        list.Add(meshes[i], {.color = Color::White(), .clip = view});
    }
    list.Finish();
    // The slots in one call, the icons in another, read with the smaller copies, and the pictures in a third.
    std::vector<std::pair<const Texture*, bool>> calls;
    for (const DrawList::Batch& batch : list.Batches()) calls.emplace_back(batch.texture, batch.shrunk);
    const std::vector<std::pair<const Texture*, bool>> wanted{
        {page->texture.get(), false}, {page->texture.get(), true}, {pictures->texture.get(), false}};
    EXPECT_EQ(calls, wanted);
}

TEST(Batching, OneDrawnInSeveralAreasAtOnceTakesOneCallOverAllThatTheyHold) {
    // What changed under a window in two areas, the left and the right half, drawn again there with the window's dim
    // over both: a ground, a chip of another page in each, a label of a third over the right one only, and the dim.
    const SpritePtr ground = Sprite::Create(Texture::FromPicture(Picture(4, 4, {40, 120, 60})));
    const SpritePtr chips = Sprite::Create(Texture::FromPicture(Picture(4, 4, {220, 200, 40})));
    const SpritePtr labels = Sprite::Create(Texture::FromPicture(Picture(4, 4, {250, 250, 250})));
    const Rect view{0, 0, 40, 20};
    const std::vector<Rect> areas{{0, 0, 20, 20}, {20, 0, 20, 20}};
    struct Part {
        const Sprite* sprite;
        Rect box;
        Color color;
    };
    const std::vector<Part> parts{{ground.get(), view, Color::White()},
                                  {chips.get(), {4, 4, 12, 12}, Color::White()},
                                  {chips.get(), {24, 4, 12, 12}, Color::White()},
                                  {labels.get(), {26, 8, 8, 4}, Color::White()},
                                  {nullptr, view, {0, 0, 0, 0.5f}}};
    std::vector<Mesh> meshes(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].sprite) {
            meshes[i].AddSprite(*parts[i].sprite, parts[i].box.Min(), parts[i].box.Max());
        } else {
            meshes[i].Use(nullptr);
            meshes[i].AddRect(parts[i].box.Min(), parts[i].box.Max(), {}, {});
        }
    }
    const auto build = [&](DrawList& list, bool atOnce) {
        list.Begin(view);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const DrawList::Placement placement{.color = parts[i].color, .clip = view};
            if (atOnce) {
                list.Add(meshes[i], placement, areas);
                continue;
            }
            for (const Rect& area : areas) {
                DrawList::Placement one = placement;
                one.clip = area;
                list.Add(meshes[i], one);
            }
        }
        list.Finish();
    };
    DrawList apart, atOnce;
    build(apart, false);
    build(atOnce, true);
    // Area by area, the left half's dim lies under the right half's label, and the right one's takes a call more.
    EXPECT_EQ(apart.Batches().size(), 5u);
    EXPECT_EQ(atOnce.Batches().size(), 4u);
    EXPECT_EQ(atOnce.Indices().size(), apart.Indices().size());
    if (!GraphicsDevice::Acquire()) GTEST_SKIP() << "no graphics device";
    const auto shot = [](const DrawList& list) {
        Painter::PaintOffscreen(list, 40, 20, Color::Black());
        return Painter::ReadOffscreen();
    };
    const Picture one = shot(apart), other = shot(atOnce);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) ASSERT_EQ(one.At(x, y), other.At(x, y)) << x << ", " << y;
    }
}

TEST(Batching, OneAddedInEachOfSeveralAreasDrawsAsItWouldAddedAreaByAreaFromVerticesPlacedOnce) {
    // What changed under a window in three areas, drawn again there: a mesh of three runs (a page, another, the first
    // again, which shares the first's call), which the first area and the second cut and the third misses, between a
    // ground of the other page and a chip of the first over the middle of it.
    const SpritePtr page = Sprite::Create(Texture::FromPicture(Picture(4, 4, {40, 120, 60})));
    const SpritePtr second = Sprite::Create(Texture::FromPicture(Picture(4, 4, {220, 200, 40})));
    const Rect view{0, 0, 60, 20};
    const std::vector<Rect> areas{{0, 0, 20, 20}, {22, 6, 10, 8}, {40, 0, 20, 20}};
    Mesh parts, ground, chip;
    parts.AddSprite(*page, {2, 2}, {26, 9});
    parts.AddSprite(*second, {12, 2}, {30, 9});
    parts.AddSprite(*page, {4, 11}, {28, 18}, Color32(Color{1, 0.5f, 0.5f, 0.5f}));
    ASSERT_EQ(parts.Runs().size(), 3u);
    ground.AddSprite(*second, view.Min(), view.Max());
    chip.AddSprite(*page, {20, 4}, {40, 16});
    const auto build = [&](DrawList& list, bool each) {
        list.Begin(view);
        list.Add(ground, {.color = Color::White(), .clip = view, .opaque = true});
        for (const Mesh* mesh : {&parts, &chip}) {
            const DrawList::Placement placement{
                .transform = {{1, 0}, {0, 1}, {1.5f, 0}}, .color = {1, 1, 1, 0.75f}, .clip = view};
            if (each) {
                list.AddEach(*mesh, placement, areas);
                continue;
            }
            for (const Rect& area : areas) {
                DrawList::Placement one = placement;
                one.clip = area;
                list.Add(*mesh, one);
            }
        }
        list.Finish();
    };
    DrawList apart, each;
    build(apart, false);
    build(each, true);
    // The same calls, each with the same triangles in the same order, corner for corner.
    ASSERT_EQ(each.Batches().size(), apart.Batches().size());
    for (std::size_t i = 0; i < apart.Batches().size(); ++i) {
        const DrawList::Batch &one = apart.Batches()[i], &other = each.Batches()[i];
        EXPECT_EQ(other.texture, one.texture) << i;
        EXPECT_EQ(other.opaque, one.opaque) << i;
        EXPECT_EQ(other.firstIndex, one.firstIndex) << i;
        EXPECT_EQ(other.indexCount, one.indexCount) << i;
        EXPECT_FLOAT_EQ(other.area, one.area) << i;
    }
    ASSERT_EQ(each.Indices().size(), apart.Indices().size());
    const auto same = [](const DrawList::DeviceVertex& a, const DrawList::DeviceVertex& b) {
        return a.position == b.position && a.uv == b.uv && a.color == b.color && a.edge == b.edge && a.unit == b.unit;
    };
    for (std::size_t i = 0; i < apart.Indices().size(); ++i) {
        ASSERT_TRUE(same(each.Vertices()[each.Indices()[i]], apart.Vertices()[apart.Indices()[i]])) << i;
    }
    // Only the parts that the second area cuts add corners of their own.
    EXPECT_LT(each.Vertices().size(), apart.Vertices().size());
    if (!GraphicsDevice::Acquire()) GTEST_SKIP() << "no graphics device";
    const auto shot = [](const DrawList& list) {
        Painter::PaintOffscreen(list, 60, 20, Color::Black());
        return Painter::ReadOffscreen();
    };
    const Picture one = shot(apart), other = shot(each);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 60; ++x) ASSERT_EQ(one.At(x, y), other.At(x, y)) << x << ", " << y;
    }
}

TEST(Batching, ALargeOpaqueFaceBlendsInNoCallOfItsPageWhileSmallOnesShareTheCall) {
    const SpritePtr page = Sprite::Create(Texture::FromPicture(Picture(16, 16, {200, 100, 50})));
    const Rect view{0, 0, 100, 100};
    struct Part {
        Vec2 bottomLeft, topRight;
        bool opaque;
    };
    struct Case {
        const char* what;
        std::vector<Part> parts;
        std::vector<bool> opaqueCalls;
        float blended;
    };
    // A window's rim round its face, the face, and an icon over the face: all from one page.
    const Part rim{{10, 10}, {90, 90}, false}, face{{20, 20}, {80, 80}, true}, icon{{40, 40}, {50, 50}, false};
    const std::vector<Case> cases = {
        {"a face over a third of the view, and an icon over it", {rim, face, icon}, {false, true, false}, 0.65f},
        {"the face alone over the rim", {rim, face}, {false, true}, 0.64f},
        {"a small opaque chip, which blends with the rim", {rim, {{12, 12}, {16, 16}, true}}, {false}, 0.6416f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        std::vector<Mesh> meshes(test.parts.size());
        DrawList list;
        list.Begin(view);
        for (std::size_t i = 0; i < test.parts.size(); ++i) {
            meshes[i].AddSprite(*page, test.parts[i].bottomLeft, test.parts[i].topRight);
            list.Add(meshes[i], {.color = Color::White(), .clip = view, .opaque = test.parts[i].opaque});
        }
        list.Finish();
        std::vector<bool> opaqueCalls;
        for (const DrawList::Batch& batch : list.Batches()) opaqueCalls.push_back(batch.opaque);
        EXPECT_EQ(opaqueCalls, test.opaqueCalls);
        EXPECT_NEAR(list.Filled(true), test.blended, 0.001f);
    }
}

namespace {

/// A picture in which no two pixels are alike, so that a row or a column out of place shows.
Picture Distinct(int width, int height) {
    Picture picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.At(x, y) = {static_cast<std::uint8_t>(x * 20), static_cast<std::uint8_t>(y * 12),
                                static_cast<std::uint8_t>(200 - x - y), 255};
        }
    }
    return picture;
}

/// A list that lays `sprite` over the view from `bottomLeft`, one texel a unit, with a red square over it.
void LayOver(DrawList& list, const Sprite& sprite, Vec2 bottomLeft, const Color& color, Mesh& mesh, Mesh& square) {
    const Vec2 size{static_cast<float>(sprite.texture->Width()), static_cast<float>(sprite.texture->Height())};
    mesh.Clear();
    mesh.AddSprite(sprite, bottomLeft, bottomLeft + size);
    square.Clear();
    square.Use(nullptr);
    square.AddRect({2, 3}, {5, 7}, {}, {});
    const Rect view{0, 0, size.x, size.y};
    list.Begin(view);
    list.Add(mesh, {.color = color, .clip = view, .opaque = color.a == 1});
    list.Add(square, {.color = {1, 0, 0, 1}, .clip = view});
    list.Finish();
}

/// The picture with the red square over it, painted into a target as a screen's kept picture is; with what it holds.
std::pair<TexturePtr, Picture> PaintedTarget(const Picture& picture) {
    const SpritePtr sprite = Sprite::Create(Texture::FromPicture(picture));
    Mesh mesh, square;
    DrawList list;
    LayOver(list, *sprite, {0, 0}, Color::White(), mesh, square);
    TexturePtr target = Texture::CreateTarget(picture.width, picture.height);
    Painter::PaintInto(list, *target, Color::Black(), {0, 0, picture.width, picture.height});
    Picture held = picture;
    for (int y = picture.height - 7; y < picture.height - 3; ++y) {
        for (int x = 2; x < 5; ++x) held.At(x, y) = {255, 0, 0, 255};
    }
    return {target, held};
}

TEST(EarlyStart, APainterThatDrawsOnTheProcessorIsToldToStartOnlyWhereMuchIsLeftToSendAfterTwoFifths) {
    // Pictures of two textures in turn, each over the one before, so that each takes a call of its own.
    const SpritePtr one = Sprite::Create(Texture::FromPicture(Picture(8, 8, {200, 100, 50}))),
                    other = Sprite::Create(Texture::FromPicture(Picture(8, 8, {50, 100, 200})));
    const Rect view{0, 0, 100, 100};
    struct Case {
        const char* what;
        std::vector<Rect> quads;
        std::optional<std::size_t> after;
    };
    const std::vector<Rect> small(2, Rect{40, 40, 10, 10}), many(12, Rect{40, 40, 10, 10});
    const auto with = [](std::vector<Rect> first, const std::vector<Rect>& rest) {
        first.insert(first.end(), rest.begin(), rest.end());
        return first;
    };
    const std::vector<Case> cases = {
        {"a screen's picture and two small calls after it", with({view}, small), std::nullopt},
        {"a screen's picture and a dozen calls after it", with({view}, many), 0},
        {"a fifth of the screen and a half", with({{0, 0, 100, 20}, {0, 0, 100, 50}}, many), 1},
        {"a dozen small calls, short of two fifths", many, std::nullopt},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.what);
        std::vector<Mesh> meshes(example.quads.size());
        DrawList list;
        list.Begin(view);
        for (std::size_t i = 0; i < meshes.size(); ++i) {
            meshes[i].AddSprite(i % 2 ? *other : *one, example.quads[i].Min(), example.quads[i].Max());
            list.Add(meshes[i], {.color = Color::White(), .clip = view});
        }
        list.Finish();
        ASSERT_EQ(list.Batches().size(), example.quads.size());
        EXPECT_EQ(Painter::StartPaintingAfter(list), example.after);
    }
}

TEST(Backdrop, APictureLaidAsItIsOverTheViewIsCopiedRowForRowEitherWayUpAndTheRestDrawnOverIt) {
    if (!GraphicsDevice::Acquire()) GTEST_SKIP() << "no graphics device";
    const auto [target, held] = PaintedTarget(Distinct(12, 20));
    const SpritePtr sprite = Sprite::Create(target);
    for (const bool upright : {false, true}) {
        SCOPED_TRACE(upright ? "upright" : "top row first");
        Mesh mesh, square;
        DrawList list;
        LayOver(list, *sprite, {0, 0}, Color::White(), mesh, square);
        list.SetBackdrop(target.get());
        const std::uint64_t copied = Painter::PicturesCopied();
        (upright ? Painter::PaintOffscreenUpright : Painter::PaintOffscreen)(list, 12, 20, Color::Black());
        EXPECT_EQ(Painter::PicturesCopied(), copied + 1);
        Picture shot = Painter::ReadOffscreen();
        if (upright) {
            for (int y = 0; y < 10; ++y) {
                for (int x = 0; x < 12; ++x) std::swap(shot.At(x, y), shot.At(x, 19 - y));
            }
        }
        // The red square drawn over it again lies where it was painted into it.
        EXPECT_EQ(shot.pixels, held.pixels);
    }
}

TEST(Backdrop, WhatAListShowsWithinItsCopyBackAreasGoesBackIntoItsPictureRowForRowEitherWayUp) {
    if (!GraphicsDevice::Acquire()) GTEST_SKIP() << "no graphics device";
    for (const bool upright : {false, true}) {
        SCOPED_TRACE(upright ? "upright" : "top row first");
        const auto [target, held] = PaintedTarget(Distinct(12, 20));
        const SpritePtr sprite = Sprite::Create(target);
        // The picture with a blue square over it, of which only the part within the area goes back into the picture.
        Mesh mesh, square;
        mesh.AddSprite(*sprite, {0, 0}, {12, 20});
        square.Use(nullptr);
        square.AddRect({6, 8}, {10, 12}, {}, {});
        const Rect view{0, 0, 12, 20}, area{7, 9, 5, 2};
        DrawList list;
        list.Begin(view);
        list.Add(mesh, {.color = Color::White(), .clip = view, .opaque = true});
        list.Add(square, {.color = {0, 0, 1, 1}, .clip = view});
        list.Finish();
        list.SetBackdrop(target.get());
        list.SetCopyBack(target.get(), std::span<const Rect>(&area, 1));
        const std::uint64_t copied = Painter::PicturesCopiedBack();
        (upright ? Painter::PaintOffscreenUpright : Painter::PaintOffscreen)(list, 12, 20, Color::Black());
        EXPECT_EQ(Painter::PicturesCopiedBack(), copied + 1);
        // Rows 9 and 10 from the top, columns 7 to 9: the square within the area.
        Picture want = held;
        for (int y = 9; y < 11; ++y) {
            for (int x = 7; x < 10; ++x) want.At(x, y) = {0, 0, 255, 255};
        }
        Mesh shown, red;
        DrawList again;
        LayOver(again, *sprite, {0, 0}, Color::White(), shown, red);
        Painter::PaintOffscreen(again, 12, 20, Color::Black());
        EXPECT_EQ(Painter::ReadOffscreen().pixels, want.pixels);
    }
}

TEST(Backdrop, APictureTintedFadedOrOffItsPixelsIsDrawnNotCopied) {
    if (!GraphicsDevice::Acquire()) GTEST_SKIP() << "no graphics device";
    const auto [target, held] = PaintedTarget(Distinct(12, 20));
    const SpritePtr sprite = Sprite::Create(target);
    struct Case {
        const char* what;
        Color color;
        Vec2 at;
        /// What a pixel of it shows, from the picture's pixel there.
        std::function<Color32(int x, int y)> shows;
    };
    const auto from = [&](int x, int y) { return x >= 0 && x < 12 ? held.At(x, y) : Color32{0, 0, 0, 255}; };
    const std::vector<Case> cases = {
        {"tinted",
         {1, 0.5f, 1, 1},
         {0, 0},
         [&](int x, int y) {
             Color32 pixel = from(x, y);
             pixel.g = static_cast<std::uint8_t>(std::lround(pixel.g * 0.5f));
             return pixel;
         }},
        {"faded",
         {1, 1, 1, 0.5f},
         {0, 0},
         [&](int x, int y) {
             Color32 pixel = from(x, y);
             for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b})
                 *channel = static_cast<std::uint8_t>(std::lround(*channel * 0.5f));
             return pixel;
         }},
        {"a pixel to the right", Color::White(), {1, 0}, [&](int x, int y) { return from(x - 1, y); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Mesh mesh, square;
        DrawList list;
        LayOver(list, *sprite, test.at, test.color, mesh, square);
        list.SetBackdrop(target.get());
        const std::uint64_t copied = Painter::PicturesCopied();
        Painter::PaintOffscreen(list, 12, 20, Color::Black());
        EXPECT_EQ(Painter::PicturesCopied(), copied);
        const Picture shot = Painter::ReadOffscreen();
        int most = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 12; ++x) {
                // The red square over it.
                if (x >= 2 && x < 5 && y >= 13 && y < 17) continue;
                const Color32 want = test.shows(x, y), got = shot.At(x, y);
                most = std::max({most, std::abs(want.r - got.r), std::abs(want.g - got.g), std::abs(want.b - got.b)});
            }
        }
        EXPECT_LE(most, 1);
    }
}

}  // namespace
