#include <gmock/gmock.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <random>

#include "compiler/Build.h"
#include "compiler/art/Icon.h"
#include "compiler/art/Packing.h"
#include "compiler/sound/Mastering.h"
#include "engine/core/AtlasPage.h"

namespace fs = std::filesystem;
using namespace content;
using testing::Contains;
using testing::HasSubstr;

namespace {

class Compiler : public testing::Test {
protected:
    void TearDown() override { fs::remove_all(root); }

    void Put(const std::string& file, std::string_view text) { WriteFile(root / "in" / file, text); }
    /// The run's faults in art and sound; the other steps miss their own sources here.
    std::vector<std::string> Run() {
        Build build(root / "in", out);
        build.RunSteps();
        std::vector<std::string> errors = build.Errors();
        std::erase_if(errors,
                      [](auto& e) { return !e.starts_with("content/art") && !e.starts_with("content/sounds"); });
        return errors;
    }

    nlohmann::json Index(const std::string& atlas) const {
        return nlohmann::json::parse(ReadFile(out / "atlases" / (atlas + ".json")));
    }
    nlohmann::json Entry(const std::string& atlas, const std::string& sprite) const {
        return Index(atlas).at("sprites").at(sprite);
    }
    /// 0xAARRGGBB, counted from the sprite's top left.
    std::uint32_t Pixel(const std::string& atlas, const std::string& sprite, int x, int y) const {
        const std::string pageFile = Index(atlas).at("pages").at(Entry(atlas, sprite).at("page").get<int>());
        AtlasPage::Size size;
        const auto pixels = AtlasPage::Decode(ReadFile(out / "atlases" / pageFile), size);
        EXPECT_TRUE(pixels);
        if (!pixels) return 0;
        const nlohmann::json rect = Entry(atlas, sprite)["rect"];
        const std::uint8_t* pixel =
            &(*pixels)[(static_cast<std::size_t>(rect[1].get<int>() + y) * size.width + rect[0].get<int>() + x) * 4];
        const auto straight = [&](int channel) -> std::uint32_t {
            return pixel[3] == 0 ? 0 : std::min<std::uint32_t>((pixel[channel] * 255 + pixel[3] / 2) / pixel[3], 255);
        };
        return std::uint32_t{pixel[3]} << 24 | straight(0) << 16 | straight(1) << 8 | straight(2);
    }
    Samples Wave(const std::string& file) const {
        const std::string bytes = ReadFile(out / file);
        Samples samples;
        for (std::size_t at = 44; at < bytes.size(); at += 2)
            samples.push_back((static_cast<signed char>(bytes[at + 1]) * 256 + static_cast<unsigned char>(bytes[at])) /
                              32767.f);
        return samples;
    }

    const fs::path root = fs::temp_directory_path() / fmt::format("quayside-compiler-{}", getpid());
    const fs::path out = root / "out";
};

std::string Square(std::string_view fill) {
    return fmt::format(R"(<svg width="8" height="8"><rect width="8" height="8" fill="{}"/></svg>)", fill);
}

TEST_F(Compiler, AJobRunsOnlyWhenItMust) {
    bool fail = false;
    const auto ran = [&](std::uint64_t version = 0) {
        bool worked = false;
        Build build(root / "in", out, version);
        build.Job("job", build.Inputs({"a.txt"}), [&] {
            worked = true;
            build.Write("a.bin", "");
            build.Declare(Kind::TextKey, "A KEY");
            if (fail) build.Error("a.txt", 1, "bad");
        });
        build.Finish();
        EXPECT_TRUE(build.Has(Kind::TextKey, "A KEY"));
        return worked;
    };

    Put("a.txt", "one");
    EXPECT_TRUE(ran());
    Put("a.txt", "one");
    EXPECT_FALSE(ran()) << "the same bytes";
    Put("a.txt", "two");
    EXPECT_TRUE(ran());
    fs::remove(out / "a.bin");
    EXPECT_TRUE(ran()) << "a lost output";
    fail = true;
    EXPECT_TRUE(ran(1)) << "another compiler";
    EXPECT_TRUE(ran(1)) << "it failed last time";

    Build(root / "in", out).Finish();
    EXPECT_FALSE(fs::exists(out / "a.bin")) << "nothing makes it any more";
}

TEST_F(Compiler, SheetsRecolourAndKeepTheirGeometry) {
    Put("art/a/sheet.svg", R"(<svg data-colors="c:#00f shape:#box">
        <defs><rect id="box" x="-4" y="-2" width="16" height="8" fill="$c"/><path id="unused" fill="$unknown"/></defs>
        <symbol id="_lid" width="4" height="4"><rect width="4" height="4" fill="$c" opacity="0.5"/></symbol>
        <symbol id="plain" viewBox="-4 -2 16 8" data-pivot="origin" data-border="1 2 3 4"><use href="$shape"/></symbol>
        <symbol id="copy" href="#plain" data-variants="red c:#f00; pale c:$c+50"/>
        <symbol id="set" href="#plain" data-colors="c:#0f0" data-parts="lid"/></svg>)");
    ASSERT_THAT(Run(), testing::IsEmpty());

    for (const auto& [sprite, color] : {std::pair{"plain", 0xff0000ffu},
                                        {"copy_red", 0xffff0000u},
                                        {"copy_pale", 0xff8080ffu},
                                        {"set", 0xff00ff00u},
                                        {"set_lid", 0x8000ff00u}}) {
        // Pages are stored with 5 or 6 bits a colour, which puts each within 4 of its own.
        const auto near = [&](std::uint32_t pixel) {
            for (const int shift : {24, 16, 8, 0})
                if (std::abs(static_cast<int>(pixel >> shift & 0xff) - static_cast<int>(color >> shift & 0xff)) > 4)
                    return false;
            return true;
        };
        EXPECT_PRED1(near, Pixel("a", sprite, 2, 2)) << sprite;
        EXPECT_PRED1(near, Pixel("a", sprite, -2, -2)) << sprite << " is extruded";
    }
    const nlohmann::json copy = Entry("a", "copy_red");
    EXPECT_EQ(copy["size"].dump() + copy["border"].dump() + copy["pivot"].dump(), "[16,8][1,2,3,4][0.25,0.75]");
    EXPECT_EQ(copy["rect"][2], 24);
}

TEST_F(Compiler, ARecipeFollowsASpriteOfAnotherAtlas) {
    Put("art/a/square.svg", Square("#f00"));
    Put("art/b/middle.xml", R"(<sprites><sprite name="middle" sprite="square"/></sprites>)");
    Put("art/c/last.xml", R"(<sprites><sprite name="last" sprite="middle" hue="120"/></sprites>)");
    Run();
    EXPECT_EQ(Pixel("c", "last", 70, 70), 0xff00ff00u);
    Put("art/a/square.svg", Square("#0f0"));
    Run();
    EXPECT_EQ(Pixel("c", "last", 70, 70), 0xff0000ffu);
}

TEST_F(Compiler, AtlasesDrawnTogetherShareTheirPagesAndKeepTheirNames) {
    Put("art/a/red.svg", Square("#f00"));
    Put("art/b/green.svg", Square("#0f0"));
    Put("art/c/blue.svg", Square("#00f"));
    Put("art/pages.xml", R"(<pages><share name="ab" atlases="a b"/></pages>)");
    ASSERT_THAT(Run(), testing::IsEmpty());
    EXPECT_EQ(Index("a")["pages"].dump() + Index("b")["pages"].dump() + Index("c")["pages"].dump(),
              R"(["ab-0.page"]["ab-0.page"]["c-0.page"])");
    EXPECT_FALSE(Index("a")["sprites"].contains("green")) << "each atlas lists only its own sprites";
    EXPECT_EQ(Pixel("a", "red", 2, 2), 0xffff0000u);
    EXPECT_EQ(Pixel("b", "green", 2, 2), 0xff00ff00u);

    Put("art/pages.xml", "<pages/>");
    ASSERT_THAT(Run(), testing::IsEmpty());
    EXPECT_EQ(Index("b")["pages"].dump(), R"(["b-0.page"])") << "a changed list packs again";
    EXPECT_FALSE(fs::exists(out / "atlases" / "ab-0.page"));
    EXPECT_FALSE(fs::exists(out / "atlases" / "ab-0.light.page"));
}

TEST_F(Compiler, AtlasesAlikeHavePagesOfOneSizeThatOfTheLargest) {
    Put("art/a/red.svg", Square("#f00"));
    Put("art/b/big.svg", R"(<svg width="40" height="20"><rect width="40" height="20" fill="#0f0"/></svg>)");
    Put("art/c/blue.svg", Square("#00f"));
    Put("art/pages.xml", R"(<pages><alike atlases="a b"/></pages>)");
    ASSERT_THAT(Run(), testing::IsEmpty());
    const auto size = [&](const std::string& file) {
        const auto page = AtlasPage::ReadSize(ReadFile(out / "atlases" / file));
        return page ? std::pair(page->width, page->height) : std::pair(0, 0);
    };
    EXPECT_EQ(size("a-0.page"), size("b-0.page"));
    EXPECT_EQ(size("a-0.light.page"), size("b-0.light.page"));
    EXPECT_GT(size("a-0.page").first, size("c-0.page").first) << "an atlas that is not named keeps its own size";
    EXPECT_EQ(Pixel("a", "red", 2, 2), 0xffff0000u) << "the sprites keep their places";
    EXPECT_EQ(Pixel("b", "big", 30, 10), 0xff00ff00u);

    Put("art/pages.xml", R"(<pages><alike atlases="a b"/><alike atlases="c b"/></pages>)");
    EXPECT_THAT(Run(), Contains(HasSubstr("the pages of b already have a size alike")));
    Put("art/pages.xml", R"(<pages><alike atlases="a nowhere"/></pages>)");
    EXPECT_THAT(Run(), Contains(HasSubstr("no atlas nowhere")));
}

TEST_F(Compiler, EachPageHasALightCopyWithTheSameLayout) {
    Put("art/a/red.svg", Square("#f00"));
    Put("art/a/green.svg", Square("#0f0"));
    ASSERT_THAT(Run(), testing::IsEmpty());
    AtlasPage::Size page, light;
    ASSERT_TRUE(AtlasPage::Decode(ReadFile(out / "atlases" / "a-0.page"), page));
    const auto pixels = AtlasPage::Decode(ReadFile(out / "atlases" / "a-0.light.page"), light);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(std::tuple(light.width * 3, light.height * 3, light.levels),
              std::tuple(page.width * 2, page.height * 2, AtlasPage::kLevels));
    for (const auto& [sprite, red] : {std::pair{"red", 255}, {"green", 0}}) {
        const nlohmann::json rect = Entry("a", sprite)["rect"];
        // The middle of the sprite, at the same share of the light copy's sides.
        const int x = (rect[0].get<int>() + rect[2].get<int>() / 2) * 2 / 3;
        const int y = (rect[1].get<int>() + rect[3].get<int>() / 2) * 2 / 3;
        const std::uint8_t* pixel = &(*pixels)[(static_cast<std::size_t>(y) * light.width + x) * 4];
        EXPECT_EQ(std::tuple(int{pixel[0]}, int{pixel[1]}, int{pixel[3]}), std::tuple(red, 255 - red, 255)) << sprite;
    }
}

TEST_F(Compiler, SlicedSpritesHavePagesOfTheirOwnInFourBytesAPixelAndTheRestStaysInBlocks) {
    Put("art/a/red.svg", Square("#f00"));
    Put("art/a/panel.svg",
        R"(<svg width="8" height="8" data-border="2"><rect width="8" height="8" fill="#0f0"/></svg>)");
    Put("art/b/blue.svg", Square("#00f"));
    // One that is only sliced to leave its middle out, never stretched, says so and stays in blocks.
    Put("art/b/room.svg",
        R"(<svg width="8" height="8" data-border="2" data-blocks="true"><rect width="8" height="8" fill="#0f0"/></svg>)");
    ASSERT_THAT(Run(), testing::IsEmpty());
    EXPECT_EQ(Index("a")["pages"].dump(), R"(["a-0.page","a-1.page"])");
    EXPECT_EQ(Entry("a", "red")["page"].dump() + Entry("a", "panel")["page"].dump(), "01");
    EXPECT_EQ(Index("b")["pages"].dump(), R"(["b-0.page"])") << "an atlas without stretched sprites is as it was";
    EXPECT_EQ(Entry("b", "room")["border"].dump(), "[2,2,2,2]");
    for (const auto& [file, blocks] : {std::pair{"a-0.page", true},
                                       {"a-0.light.page", true},
                                       {"a-1.page", false},
                                       {"a-1.light.page", false},
                                       {"b-0.page", true}}) {
        const auto size = AtlasPage::ReadSize(ReadFile(out / "atlases" / file));
        ASSERT_TRUE(size) << file;
        EXPECT_EQ(size->blocks, blocks) << file;
        EXPECT_EQ(size->levels, AtlasPage::kLevels) << file;
        // A page in blocks, and its light copy, have a copy of the same size and levels in the other form of them
        // beside them, whose sprites draw as the page's do; one in four bytes a pixel has none.
        const fs::path etcFile = (out / "atlases" / file).replace_extension().concat(AtlasPage::kEtcEnding);
        EXPECT_EQ(fs::exists(etcFile), blocks) << file;
        if (!blocks) continue;
        AtlasPage::Size etcSize, pageSize;
        const auto etcPixels = AtlasPage::Decode(ReadFile(etcFile), etcSize);
        const auto pagePixels = AtlasPage::Decode(ReadFile(out / "atlases" / file), pageSize);
        ASSERT_TRUE(etcPixels && pagePixels) << file;
        EXPECT_TRUE(etcSize.etc) << file;
        EXPECT_EQ(std::tuple(etcSize.width, etcSize.height, etcSize.levels),
                  std::tuple(size->width, size->height, size->levels))
            << file;
        int worst = 0;
        for (std::size_t at = 0; at < etcPixels->size(); ++at)
            worst = std::max(worst, std::abs((*etcPixels)[at] - (*pagePixels)[at]));
        EXPECT_LE(worst, 16) << file;
    }
    // Not rounded to 5 or 6 bits a colour.
    EXPECT_EQ(Pixel("a", "panel", 3, 3), 0xff00ff00u);
}

TEST_F(Compiler, ASpriteThatShowsInPartOnlyTellsTheShapeRoundWhatShows) {
    Put("art/a/coin.svg", R"(<svg width="48" height="48"><circle cx="24" cy="24" r="20" fill="#fc0"/></svg>)");
    Put("art/a/gem.svg", R"(<svg width="48" height="48"><path d="M24 2l22 22l-22 22l-22-22z" fill="#0cf"/></svg>)");
    Put("art/a/red.svg", Square("#f00"));
    Put("art/a/framed.svg",
        R"(<svg width="48" height="48"><rect x="1" y="1" width="46" height="46" fill="#0f0"/></svg>)");
    Put("art/a/panel.svg",
        R"(<svg width="48" height="48" data-border="8"><circle cx="24" cy="24" r="20" fill="#0f0"/></svg>)");
    ASSERT_THAT(Run(), testing::IsEmpty());
    // Whole, nearly whole, or stretched: drawn over all of its rect.
    for (const char* sprite : {"red", "framed", "panel"}) EXPECT_FALSE(Entry("a", sprite).contains("hull")) << sprite;
    // Each shape's rim, and a pixel more, lies inside its own: points of the coin's circle and the gem's corners, in
    // shares of the sprite from its bottom left.
    const auto inside = [](const nlohmann::json& hull, double u, double v) {
        const std::array<double, 4> along{u, v, u + v, u - v};
        for (std::size_t i = 0; i < 4; ++i) {
            if (along[i] < hull[i < 2 ? i : 2 * i].get<double>() ||
                along[i] > hull[i < 2 ? i + 2 : 2 * i + 1].get<double>())
                return false;
        }
        return true;
    };
    const nlohmann::json coin = Entry("a", "coin")["hull"];
    ASSERT_EQ(coin.size(), 8u);
    for (int step = 0; step < 64; ++step) {
        const double angle = step * 2 * 3.14159265 / 64, reach = (20 + 1) / 48.0;
        EXPECT_TRUE(inside(coin, 0.5 + reach * std::cos(angle), 0.5 + reach * std::sin(angle))) << step;
    }
    const nlohmann::json gem = Entry("a", "gem")["hull"];
    ASSERT_EQ(gem.size(), 8u);
    for (const auto& [u, v] : {std::pair{1 / 48.0, 0.5}, {0.5, 1 / 48.0}, {47 / 48.0, 0.5}, {0.5, 47 / 48.0}})
        EXPECT_TRUE(inside(gem, u, v)) << u << " " << v;
    // And the corners of their squares, which show nothing, are left out.
    for (const auto& [u, v] : {std::pair{0.1, 0.1}, {0.9, 0.1}, {0.1, 0.9}, {0.9, 0.9}}) {
        EXPECT_FALSE(inside(coin, u, v)) << u << " " << v;
        EXPECT_FALSE(inside(gem, u + (u < 0.5 ? 0.1 : -0.1), v + (v < 0.5 ? 0.1 : -0.1))) << u << " " << v;
    }
}

TEST_F(Compiler, ASpriteThatShowsNothingInABoxInsideItTellsTheBox) {
    // Walls round a floor that lies in the middle of their foot, and a coin, which has a hull instead.
    Put("art/a/walls.svg", R"(<svg width="96" height="64"><path d="M0 0H96V64H72V32H24V64H0Z" fill="#c86"/></svg>)");
    Put("art/a/coin.svg", R"(<svg width="48" height="48"><circle cx="24" cy="24" r="20" fill="#fc0"/></svg>)");
    Put("art/a/framed.svg",
        R"(<svg width="48" height="48"><rect x="1" y="1" width="46" height="46" fill="#0f0"/></svg>)");
    Put("art/a/panel.svg",
        R"(<svg width="48" height="48" data-border="8"><path d="M0 0H48V48H36V12H12V48H0Z" fill="#0f0"/></svg>)");
    ASSERT_THAT(Run(), testing::IsEmpty());
    for (const char* sprite : {"coin", "framed", "panel"})
        EXPECT_FALSE(Entry("a", sprite).contains("notch")) << sprite << ": whole, nearly whole, hulled or stretched";
    const nlohmann::json notch = Entry("a", "walls")["notch"];
    ASSERT_EQ(notch.size(), 4u);
    const double left = notch[0], bottom = notch[1], right = notch[2], top = notch[3];
    // Inside the box that shows nothing, from the foot of the sprite, and most of it.
    EXPECT_GT(left, 0.25);
    EXPECT_EQ(bottom, 0);
    EXPECT_LT(right, 0.75);
    EXPECT_LT(top, 0.5);
    EXPECT_GT((right - left) * (top - bottom), 0.6 * 0.5 * 0.5);
    // Nothing shows in it, nor a few pixels round it.
    const nlohmann::json rect = Entry("a", "walls")["rect"];
    const int width = rect[2], height = rect[3];
    const int x0 = static_cast<int>(left * width) - 4, x1 = static_cast<int>(right * width) + 4;
    const int y0 = static_cast<int>((1 - top) * height) - 4, y1 = height - 1;
    for (const auto& [x, y] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}, {(x0 + x1) / 2, (y0 + y1) / 2}})
        EXPECT_EQ(Pixel("a", "walls", x, y) >> 24, 0u) << x << " " << y;
}

TEST_F(Compiler, ASpriteThatLetsNothingThroughInABoxInsideItTellsTheBox) {
    // An awning over scallops, and walls round a floor; a coin, too round for a box of a quarter of it.
    Put("art/a/awning.svg", R"(<svg width="96" height="48"><rect width="96" height="32" fill="#c86"/>
        <circle cx="12" cy="32" r="12" fill="#c86"/><circle cx="60" cy="32" r="12" fill="#c86"/></svg>)");
    Put("art/a/walls.svg", R"(<svg width="96" height="64"><path d="M0 0H96V64H72V32H24V64H0Z" fill="#c86"/></svg>)");
    Put("art/a/coin.svg", R"(<svg width="48" height="48"><circle cx="24" cy="24" r="20" fill="#fc0"/></svg>)");
    Put("art/a/red.svg", Square("#f00"));
    ASSERT_THAT(Run(), testing::IsEmpty());
    for (const char* sprite : {"coin", "red"})
        EXPECT_FALSE(Entry("a", sprite).contains("solid")) << sprite << ": too little of it, or opaque all over";
    for (const char* sprite : {"awning", "walls"}) {
        const nlohmann::json box = Entry("a", sprite)["solid"];
        ASSERT_EQ(box.size(), 4u) << sprite;
        const double left = box[0], bottom = box[1], right = box[2], top = box[3];
        // Above the scallops, or the floor's place, and as wide as the sprite.
        EXPECT_EQ(left, 0) << sprite;
        EXPECT_EQ(right, 1) << sprite;
        EXPECT_EQ(top, 1) << sprite;
        EXPECT_GT(bottom, 1 - 32.0 / (sprite == std::string("awning") ? 48 : 64)) << sprite;
        EXPECT_LT(bottom, 0.7) << sprite;
        // Nothing lets anything through in it, nor a few pixels below it.
        const nlohmann::json rect = Entry("a", sprite)["rect"];
        const int width = rect[2], height = rect[3], foot = static_cast<int>((1 - bottom) * height) + 4;
        for (const auto& [x, y] : {std::pair{0, 0}, {width - 1, 0}, {0, foot}, {width - 1, foot}, {width / 2, foot}})
            EXPECT_EQ(Pixel("a", sprite, x, y) >> 24, 0xffu) << sprite << " " << x << " " << y;
    }
}

TEST_F(Compiler, AnAtlasNamedPlainGoesWhollyOnThePagesOfTheSlicedSpritesOfItsSet) {
    Put("art/a/red.svg", Square("#f00"));
    Put("art/a/panel.svg",
        R"(<svg width="8" height="8" data-border="2"><rect width="8" height="8" fill="#0f0"/></svg>)");
    Put("art/b/blue.svg", Square("#00f"));
    Put("art/c/grey.svg", Square("#888"));
    Put("art/pages.xml", R"(<pages><share name="ab" atlases="a b c"/><plain atlases="b"/></pages>)");
    ASSERT_THAT(Run(), testing::IsEmpty());
    EXPECT_EQ(Index("b")["pages"].dump(), R"(["ab-0.page","ab-1.page"])");
    EXPECT_EQ(Entry("a", "red")["page"].dump() + Entry("c", "grey")["page"].dump() +
                  Entry("a", "panel")["page"].dump() + Entry("b", "blue")["page"].dump(),
              "0011");
    const auto size = AtlasPage::ReadSize(ReadFile(out / "atlases" / "ab-1.page"));
    ASSERT_TRUE(size);
    EXPECT_FALSE(size->blocks);
    EXPECT_EQ(Pixel("b", "blue", 2, 2), 0xff0000ffu);
}

TEST_F(Compiler, ASpriteMarkedPlainGoesOnAPageInFourBytesAPixelAndItsNeighboursStayInBlocks) {
    Put("art/a/red.svg", Square("#f00"));
    Put("art/a/coin.svg",
        R"(<svg width="8" height="8" data-plain="true"><rect width="8" height="8" fill="#00f"/></svg>)");
    Put("art/a/turned.xml", R"(<sprites><sprite name="turned" sprite="coin" scale="0.5 1" plain="true"/>)"
                            R"(<sprite name="pale" sprite="coin" brightness="0.5"/></sprites>)");
    ASSERT_THAT(Run(), testing::IsEmpty());
    EXPECT_EQ(Entry("a", "red")["page"].dump() + Entry("a", "pale")["page"].dump() + Entry("a", "coin")["page"].dump() +
                  Entry("a", "turned")["page"].dump(),
              "0011");
    for (const auto& [file, blocks] : {std::pair{"a-0.page", true}, {"a-1.page", false}}) {
        const auto size = AtlasPage::ReadSize(ReadFile(out / "atlases" / file));
        ASSERT_TRUE(size) << file;
        EXPECT_EQ(size->blocks, blocks) << file;
    }
    EXPECT_EQ(Pixel("a", "coin", 2, 2), 0xff0000ffu);
}

TEST_F(Compiler, NeighboursStayApartOnThePageAndTheLevelsOfItsLightCopyThatTheScreenShowsNearTheirSize) {
    // Plain boxes of many sizes and far apart colours, packed close together.
    constexpr int kBoxes = 24;
    std::vector<std::array<int, 3>> colours;
    for (int box = 0; box < kBoxes; ++box) {
        colours.push_back({box * 97 % 256, (box * 181 + 60) % 256, (box * 53 + 120) % 256});
        const int width = box % 7 + 1, height = box % 5 + 2;
        const std::string fill = fmt::format("#{:02x}{:02x}{:02x}", colours[box][0], colours[box][1], colours[box][2]);
        Put(fmt::format("art/a/box{:02}.svg", box),
            fmt::format(R"(<svg width="{0}" height="{1}"><rect width="{0}" height="{1}" fill="{2}"/></svg>)", width,
                        height, fill));
    }
    ASSERT_THAT(Run(), testing::IsEmpty());

    for (const std::string file : {"a-0.page", "a-0.light.page"}) {
        AtlasPage::Size size;
        const auto pixels = AtlasPage::Decode(ReadFile(out / "atlases" / file), size);
        ASSERT_TRUE(pixels && size.levels == AtlasPage::kLevels) << file;
        const double light = file.ends_with(AtlasPage::kLightEnding) ? 1.5 : 1;
        std::size_t start = 0;
        // Pages are stored in blocks of 4 by 4 texels, each sprite's cells of 12 pixels a side filled by its own: the
        // levels whose blocks lie within whole cells take nothing from a neighbour. Those are the page itself and the
        // light copy and its half-size copy; the smaller ones are drawn far smaller than they are, where a block at a
        // sprite's edge may mix two.
        const int isolated = light > 1 ? 2 : 1;
        for (int level = 0; level < isolated; ++level) {
            const int width = size.width >> level, height = size.height >> level;
            // Page pixels a texel of this level; filtering anywhere in a sprite reads the texels around it.
            const double side = light * (1 << level);
            const auto touched = [&](int from, int length, int most) {
                return std::pair(std::max(static_cast<int>(std::floor(from / side - 0.5)), 0),
                                 std::min(static_cast<int>(std::ceil((from + length) / side + 0.5)) - 1, most - 1));
            };
            for (int box = 0; box < kBoxes; ++box) {
                const nlohmann::json rect = Entry("a", fmt::format("box{:02}", box))["rect"];
                const auto [left, right] = touched(rect[0], rect[2], width);
                const auto [top, bottom] = touched(rect[1], rect[3], height);
                // The box's own colour, fading where the clear rest of its cell comes in, but no other; within 4, as
                // the colours are held in 5 or 6 bits.
                int foreign = 0;
                for (int y = top; y <= bottom; ++y)
                    for (int x = left; x <= right; ++x) {
                        const std::uint8_t* texel = &(*pixels)[start + (static_cast<std::size_t>(y) * width + x) * 4];
                        for (int channel = 0; channel < 3; ++channel)
                            foreign += std::abs(texel[channel] * 255 - colours[box][channel] * texel[3]) > 5 * 255;
                    }
                EXPECT_EQ(foreign, 0) << file << " level " << level << " box " << box;
            }
            start += static_cast<std::size_t>(width) * height * 4;
        }
    }
}

TEST_F(Compiler, FaultsNameTheirFileAndLine) {
    struct Case {
        std::string file, secondLine, message;
    };
    for (const Case& fault : std::vector<Case>{
             {"art/a/x.xml", R"(<sprite name="x" emoji="🥐" & />)", ""},
             {"art/a/x.xml", R"(<sprite name="x" emoji="🥐🥐"/>)", "not one emoji"},
             {"art/a/x.xml", R"(<sprite name="x" sprite="y"/>)", "no sprite \"y\""},
             {"art/a/x.xml", R"(<sprite name="x" sprite="x"/>)", "contains itself"},
             {"art/a/x.xml", R"(<sprite name="x" emoji="🥐" sprakle="1"/>)", "sprakle"},
             {"art/a/x.xml", R"(<sprite name="x" emoji="🥐" size="big"/>)", "not a number"},
             {"art/a/x.xml", R"(<sprite name="x" emoji="🥐"/><sprite name="x" emoji="🥖"/>)", "already defined"},
             {"art/a/x.svg", R"(<symbol id="x"/>)", "a width and a height"},
             {"art/a/x.svg", R"(<symbol id="x" href="#x"/>)", "copy of itself"},
             {"art/a/x.svg", R"(<symbol id="x" width="4" height="4" fill="$mauve"/>)", "no colour $mauve"},
             {"art/pages.xml", R"(<share name="all" atlases="nowhere"/>)", "no atlas nowhere"},
             {"art/pages.xml", R"(<plain atlases="nowhere"/>)", "no atlas nowhere"},
             {"sounds/x.xml", R"(<sound name="x"><track voice="bell">- -</track></sound>)", "silent"},
             {"sounds/x.xml", R"(<sound name="x" level="20"><track voice="bell">C5</track></sound>)", "would clip"},
             {"sounds/x.xml", R"(<sound name="x"><track voice="bell">H5</track></sound>)", "not a note"},
             {"sounds/x.xml",
              R"(<music name="x"><track voice="pad">C4:3</track><track voice="pad">C4:4</track></music>)", "evenly"},
         }) {
        Put(fault.file, "<svg>\n" + fault.secondLine + "\n</svg>");
        EXPECT_THAT(Run(), Contains(testing::AllOf(HasSubstr(fault.file + ":2: "), HasSubstr(fault.message))))
            << fault.secondLine;
        fs::remove(root / "in" / fault.file);
    }
}

TEST_F(Compiler, AFeaturesFolderStandsWhereEachKindLivesAndItsFaultsNameItsOwnFiles) {
    for (const auto& [file, place] : std::vector<std::pair<std::string, std::string>>{
             {"events/tea/screens/TeaMain.xml", "screens/events/tea/TeaMain.xml"},
             {"events/tea/screens/deep/TeaCup.xml", "screens/events/tea/deep/TeaCup.xml"},
             {"events/tea/art/tea.xml", "art/events/tea/tea.xml"},
             {"events/tea/art/teahouse/wall.svg", "art/teahouse/wall.svg"},
             {"events/tea/sounds/tea.xml", "sounds/events/tea/tea.xml"},
             {"events/tea/rigs/kettle.xml", "rigs/kettle.xml"},
             {"events/tea/tables/uie_list.tea.table", "tables/events/tea/uie_list.tea.table"},
             {"events/tea/texts/French.txt", "languages/French/tea.txt"},
             {"events/tea/notes.txt", ""},
             {"events/tea/rigs/deep/kettle.xml", ""},
             {"events/tea/texts/French.json", ""},
             {"events/tea/videos/a.xml", ""},
             {"events//screens/a.xml", ""},
             {"screens/events/tea/TeaMain.xml", ""},
         })
        EXPECT_EQ(FeaturePlace(file), place) << file;

    Put("events/tea/art/tea.xml", "<sprites>\n<sprite name=\"cup\" emoji=\"🍵\"/></sprites>");
    Put("events/tea/sounds/tea.xml",
        "<sounds>\n<sound name=\"pour\"><track voice=\"bell\">- -</track></sound></sounds>");
    Put("events/tea/screens/TeaMain.xml", "<Node/>");
    Put("events/tea/stray.txt", "");
    Put("art/events/other.xml", "<sprites><sprite name=\"saucer\" emoji=\"🍵\"/></sprites>");
    Build build(root / "in", out);
    build.RunSteps();
    EXPECT_THAT(build.Errors(),
                Contains(testing::AllOf(HasSubstr("content/events/tea/sounds/tea.xml:2: "), HasSubstr("silent"))));
    EXPECT_THAT(build.Errors(), Contains(HasSubstr("content/events/tea/stray.txt: error: a feature's file belongs")));
    EXPECT_TRUE(Index("events")["sprites"].contains("cup") && Index("events")["sprites"].contains("saucer"));
    EXPECT_EQ(ReadFile(out / "screens/events/tea/TeaMain.xml"), "<Node/>");

    Put("screens/events/tea/TeaMain.xml", "<Node/>");
    Build twice(root / "in", out);
    EXPECT_THAT(twice.Errors(), Contains(HasSubstr("TeaMain.xml: error: stands where content/screens/events/tea")));
}

TEST_F(Compiler, EachEventKeepsItsSoundsUnderItsOwnNamesAndANameTakenTwiceIsRefused) {
    const auto sound = [](const std::string& name) {
        return "<sounds>\n<sound name=\"" + name + "\"><track voice=\"bell\">C5</track></sound></sounds>";
    };
    Put("events/tea/sounds/tea.xml", sound("UIEvent/Tea/Clear"));
    Put("events/cake/sounds/cake.xml", sound("UIEvent/Cake/Clear"));
    Build apart(root / "in", out);
    apart.RunSteps();
    EXPECT_THAT(apart.Errors(), testing::Not(Contains(HasSubstr("already defined"))));
    for (const char* file : {"sounds/UIEvent/Tea/Clear.wav", "sounds/UIEvent/Cake/Clear.wav"})
        EXPECT_TRUE(fs::is_regular_file(out / file)) << file;

    Put("events/cake/sounds/cake.xml", sound("UIEvent/Tea/Clear"));
    Build twice(root / "in", out);
    twice.RunSteps();
    EXPECT_THAT(twice.Errors(),
                Contains(testing::AllOf(HasSubstr(":2: "), HasSubstr("\"UIEvent/Tea/Clear\" is already defined"))));
}

TEST_F(Compiler, TheIconIsTheSpriteOnARoundedTileAtEachSide) {
    Put("art/town/boat.svg", R"(<svg width="8" height="2"><rect width="8" height="2" fill="#f7706a"/></svg>)");
    Build build(root / "in", "");
    for (const int side : {16, 48, 256}) {
        SCOPED_TRACE(side);
        const Bitmap icon = Icon(build, "boat", side);
        ASSERT_EQ(icon.width, side);
        ASSERT_EQ(icon.height, side);
        EXPECT_LT(icon.At(0, 0) >> 24, 0x40u) << "the corners are rounded off";
        EXPECT_LT(icon.At(side - 1, side - 1) >> 24, 0x40u);
        const auto at = [&](double x, double y) { return icon.At(int(side * x), int(side * y)); };
        EXPECT_EQ(at(0.5, 0.2), 0xff9fdcf7u) << "the sky";
        EXPECT_EQ(at(0.5, 0.63), 0xfff7706au) << "the sprite, afloat";
        EXPECT_EQ(at(0.5, 0.9), 0xff62c3eau) << "the sea";
    }
    EXPECT_THROW(Icon(build, "ship", 16), std::invalid_argument);
}

TEST_F(Compiler, SoundsAreInTuneAndOfOneLoudness) {
    Put("sounds/s.xml", R"(<sounds>
        <sound name="faint" room="0"><track voice="soft" gain="0.01">A4:5</track></sound>
        <sound name="octave" like="faint" transpose="12"/>
        <sound name="loud"><track voice="piano" gain="30">C4+E4+G4:3</track></sound>
        <music name="loop" step="0.5"><track voice="pad">C4:10</track><track voice="bell">- G5</track></music></sounds>)");
    ASSERT_THAT(Run(), testing::IsEmpty());

    for (const char* name : {"sounds/faint.wav", "sounds/loud.wav"}) {
        EXPECT_NEAR(Loudness(Wave(name), EffectWindow), EffectLoudness, 0.1) << name;
        EXPECT_EQ(Wave(name).back(), 0) << name;
    }
    for (const auto& [name, hertz] : {std::pair{"sounds/faint.wav", 440}, {"sounds/octave.wav", 880}}) {
        const Samples wave = Wave(name);
        int cycles = 0;
        for (int index = 1; index < SampleRate / 4; ++index) cycles += wave.at(index - 1) < 0 && wave.at(index) >= 0;
        EXPECT_NEAR(cycles * 4, hertz, 5) << name;
    }
    const Samples loop = Wave("music/loop.wav");
    ASSERT_EQ(loop.size(), 5 * SampleRate);
    EXPECT_NEAR(loop.front(), loop.back(), 0.03) << "no click at the seam";
}

/// Fails unless every place is on its page, padded, and clear of the others; gives the share of the pages used.
double CheckedUse(const Packing& packing) {
    double used = 0, whole = 0;
    for (const PixelRect& page : packing.pages) whole += page.width * page.height;
    for (const auto& a : packing.places) {
        const PixelRect &r = a.rect, &page = packing.pages.at(a.page);
        used += r.width * r.height;
        EXPECT_TRUE(r.x >= 2 && r.y >= 2 && r.x + r.width + 2 <= page.width && r.y + r.height + 2 <= page.height);
        for (const auto& b : packing.places)
            EXPECT_TRUE(&a == &b || a.page != b.page || r.x + r.width + 4 <= b.rect.x ||
                        b.rect.x + b.rect.width + 4 <= r.x || r.y + r.height + 4 <= b.rect.y ||
                        b.rect.y + b.rect.height + 4 <= r.y);
    }
    return used / whole;
}

TEST(Packing, NothingOverlapsAndLittleIsWasted) {
    std::minstd_rand random;
    std::vector<PixelRect> sizes = {{0, 0, 3000, 40}, {0, 0, 40, 3000}};
    while (sizes.size() < 600)
        sizes.push_back({0, 0, static_cast<int>(random() % 250 + 1), static_cast<int>(random() % 250 + 1)});
    EXPECT_GT(CheckedUse(Pack(sizes, 2)), 0.7);
}

TEST(Packing, KeepsTheSpritesOfOnePictureOnOnePage) {
    std::minstd_rand random;
    std::vector<PixelRect> sizes;
    std::vector<int> groups;
    for (int part = 0; part < 240; ++part) {
        sizes.push_back({0, 0, static_cast<int>(random() % 600 + 8), static_cast<int>(random() % 600 + 8)});
        groups.push_back(part / 6);
    }
    const Packing loose = Pack(sizes, 2), together = Pack(sizes, groups, 2);
    ASSERT_GT(loose.pages.size(), 1u);
    EXPECT_LE(together.pages.size(), loose.pages.size());
    CheckedUse(together);
    for (std::size_t part = 0; part < sizes.size(); ++part)
        EXPECT_EQ(together.places[part].page, together.places[part - part % 6].page) << part;

    // What fits on one page is laid out as before.
    const std::vector<PixelRect> few(sizes.begin(), sizes.begin() + 12);
    const std::vector<int> fewGroups(groups.begin(), groups.begin() + 12);
    EXPECT_EQ(Pack(few, fewGroups, 2).places[7].rect.x, Pack(few, 2).places[7].rect.x);
}

}  // namespace
