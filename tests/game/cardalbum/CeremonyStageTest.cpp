#include <gtest/gtest.h>

#include "game/events/cardalbum/ceremony/AlbumCeremonyStage.h"

namespace {

using namespace AlbumCeremonyStage;

std::vector<std::string> Cards(int n) {
    std::vector<std::string> list;
    for (int i = 0; i < n; ++i) list.push_back("T1_01_" + std::to_string(i));
    return list;
}

TEST(AlbumCeremonyStage, ShowsAtMostTwoHundredCardsOneRowAMiniAlbum) {
    std::vector<std::vector<std::string>> albums(12, Cards(18));
    albums.insert(albums.begin() + 1, std::vector<std::string>{});
    const auto rows = CollectRows(albums);
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows.back().size(), 2u);
    size_t total = 0;
    for (const auto& row : rows) total += row.size();
    EXPECT_EQ(total, 200u);
}

TEST(AlbumCeremonyStage, TheGridFitsItsCellsAndSweepsFromTheTopLeft) {
    std::vector<CardSeed> seeds;
    // One mini album of seven: one row, limited by the width, entering left to right over 0.55 s.
    Grid grid = Layout({7}, seeds);
    ASSERT_EQ(seeds.size(), 7u);
    EXPECT_NEAR(grid.cellW, 660 / 7.f, 1e-3f);
    EXPECT_NEAR(grid.cellH, grid.cellW / 0.875f, 1e-3f);
    EXPECT_FLOAT_EQ(seeds.front().fDelay, 0);
    EXPECT_NEAR(seeds.back().fDelay, 0.55f, 1e-5f);
    EXPECT_NEAR(seeds.front().fSeatX + seeds.back().fSeatX, 720, 1e-3f);
    EXPECT_FLOAT_EQ(seeds.front().fSeatY, 640);

    // A short row is centred; the seeds repeat for the same grid.
    std::vector<CardSeed> again;
    grid = Layout({9, 5}, seeds);
    Layout({9, 5}, again);
    EXPECT_FLOAT_EQ(seeds[9].fCol, 2);
    EXPECT_FLOAT_EQ(seeds[9].fSpeed, again[9].fSpeed);
    EXPECT_GE(seeds[9].fSpeed, 420);
    EXPECT_LE(seeds[9].fSpeed, 1320);

    // A single card: both bars pass its column at 2.4 s.
    grid = Layout({1}, seeds);
    EXPECT_FLOAT_EQ(grid.waveSpeed, 1 / 2.65f);
    EXPECT_FLOAT_EQ(WaveBar(WAVE_AT, 0, grid).at.x, WaveBar(WAVE_AT, 1, grid).at.x);
    EXPECT_TRUE(Layout({}, seeds).nCards == 0 && seeds.empty());
}

TEST(AlbumCeremonyStage, EachMomentDrawsFromTheTimeAlone) {
    std::vector<CardSeed> seeds;
    const Grid grid = Layout({9, 9, 9}, seeds);
    const CardSeed& first = seeds.front();
    EXPECT_FALSE(Card(0, seeds.back(), grid).visible);
    const Look entered = Card(first.fDelay + ENTRY_SEC, first, grid);
    EXPECT_TRUE(entered.visible);
    EXPECT_FLOAT_EQ(entered.color.a, 1);
    EXPECT_NEAR(entered.scale, grid.seatScale, 1e-4f);

    // The bars meet in the middle at 3.725 s; the warm glow lights the middle then.
    EXPECT_NEAR(WaveBar(COLLIDE_AT, 0, grid).at.x, WaveBar(COLLIDE_AT, 1, grid).at.x, 1e-3f);
    EXPECT_FALSE(Core(COLLIDE_AT).visible);
    EXPECT_TRUE(Core(COLLIDE_AT + 0.1f).visible);

    // At the end of the gather every card is on the small ring at the centre.
    const Look gathered = Card(BOOM_AT - 1e-4f, seeds[13], grid);
    EXPECT_NEAR(gathered.at.x, 360, 0.1f);
    EXPECT_NEAR(gathered.at.y, 620, 0.1f);

    // The burst: flash and rays, and the cards fade out by 3.4 s after it unless icons burst instead.
    EXPECT_TRUE(Flash(BOOM_AT).visible);
    EXPECT_FALSE(Flash(BOOM_AT + FLASH_SEC).visible);
    EXPECT_TRUE(Ray(BOOM_AT + 0.5f, 3).visible);
    EXPECT_FALSE(Ray(BOOM_AT + 1.2f, 3).visible);
    EXPECT_FALSE(WaveBar(BOOM_AT, 0, grid).visible);
    EXPECT_TRUE(Card(BOOM_AT + 2, first, grid).visible);
    EXPECT_FALSE(Card(BOOM_AT + 2, first, grid, false).visible);
    EXPECT_FALSE(Card(BOOM_AT + AFTER_SEC + 0.01f, first, grid).visible);

    std::vector<ItemSeed> items;
    SeedItems(3, items);
    EXPECT_FALSE(Item(BOOM_AT - 0.1f, items[0]).visible);
    EXPECT_FLOAT_EQ(Item(BOOM_AT + 2.2f, items[0]).color.a, 1);
    EXPECT_FALSE(Item(BOOM_AT + 3.45f, items[0]).visible);
    EXPECT_NEAR(DimAlpha(1), 0.92f, 1e-6f);

    EXPECT_EQ(RadialAlpha(31, 31), 243);
    EXPECT_EQ(RadialAlpha(0, 0), 0);
}

}  // namespace
