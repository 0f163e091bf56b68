#include <fmt/format.h>
#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/time/nvDateTime.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/orders/tiles/mgCopyBank.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/shops/banks/BankRules.h"
#include "game/tables/shops/BankTables.h"

namespace {

TEST(Banks, AnOrderBanksMoreForGranderPiecesAndAlwaysSomething) {
    struct Case {
        float perLevel;
        int level1, level2, diamonds, icons;
    };
    for (const auto [perLevel, level1, level2, diamonds, icons] :
         {Case{0.5f, 3, 1, 3, 2}, {0.3f, 3, 1, 3, 2}, {0.3f, 0, 0, 0, 1}, {2, 4, 0, 16, 8}, {0.5f, 1, 1, 2, 1}}) {
        EXPECT_EQ(PigBankDiamonds(perLevel, level1, level2), diamonds) << perLevel << " " << level1 << " " << level2;
        EXPECT_EQ(BankIcons(perLevel, level1, level2), icons) << perLevel << " " << level1 << " " << level2;
    }
}

class BankCycle : public testing::Test {
protected:
    BankCycle() {
        row.ID = "bank1";
        row.xWeek = nvEncrypt::CreateInt(1);
        row.xStep1 = nvEncrypt::CreateInt(10);
        row.xStep2 = nvEncrypt::CreateInt(20);
        row.xLimitLv = nvEncrypt::CreateInt(3);
        row.xIAPLimitLv = nvEncrypt::CreateInt(3);
        row.xBuyTime = nvEncrypt::CreateInt(24);
    }

    BankBook Book() {
        return {save,
                {"Diamond", "!Test", [this](int step) { return step <= rows ? &row : nullptr; },
                 [this](const std::string& tag, const std::string& text) { logs.push_back(tag + " " + text); }}};
    }

    Driver driver;
    nvEncryptDictionary& save = [this]() -> nvEncryptDictionary& {
        driver.Run("skip-intro");
        return *Player::inst()->xPigBank;
    }();
    BankRow row;
    int rows = 1;
    std::vector<std::string> logs;
    static constexpr int64_t kMonday = 1'799'000'000;
};

TEST_F(BankCycle, OpensOnItsWeekdayForFiveDaysAndFillsOnce) {
    BankBook book = Book();
    EXPECT_FALSE(book.Evaluate(5, false, kMonday, 2).active) << "not on a Tuesday";
    EXPECT_FALSE(book.Evaluate(2, false, kMonday, 1).active) << "not below its level";
    const BankBook::Check opened = book.Evaluate(5, false, kMonday, 1);
    EXPECT_TRUE(opened.active);
    EXPECT_TRUE(opened.offer);
    EXPECT_TRUE(book.MarkOffered());
    EXPECT_FALSE(book.Evaluate(5, false, kMonday + 3600, 3).offer) << "a cycle goes on, offered once";

    EXPECT_FALSE(book.Deposit(row, 19, kMonday));
    EXPECT_TRUE(book.Deposit(row, 5, kMonday + 7200));
    EXPECT_EQ(book.Amount(), 20);
    EXPECT_EQ(book.BuyEnd(), kMonday + 7200 + 24 * 3600);
    EXPECT_TRUE(book.TakeFullPopup());
    EXPECT_FALSE(book.TakeFullPopup());
    EXPECT_FALSE(book.Deposit(row, 5, kMonday + 7200));
    EXPECT_EQ(book.Amount(), 20);

    EXPECT_FALSE(book.Evaluate(5, false, book.BuyEnd(), 2).active) << "the buy window is over";
    EXPECT_FALSE(book.Evaluate(5, false, kMonday + BankBook::kCycleSeconds, 6).active);
    EXPECT_EQ(book.Amount(), 0) << "the cycle is over, and forgotten";
}

TEST_F(BankCycle, AChainThatRunsOutStartsAgainOnceNoCycleRuns) {
    save.Update("Step", 1);
    EXPECT_FALSE(Book().Evaluate(5, false, kMonday, 1).active);
    EXPECT_EQ(save.GetInt("Step"), 0);
    EXPECT_EQ(logs, std::vector<std::string>{"!Test 2"});
    EXPECT_TRUE(Book().Evaluate(5, false, kMonday, 1).active);
}

}  // namespace

namespace {

// On a Monday at level 12 the board has two offers to make as it comes in: its ninth row and the piggy bank's first
// step. It makes one, and the other waits for the board's next entrance.
TEST(BoardOffers, OneOpensAtATime) {
    Driver driver;
    driver.Run("skip-intro\nquiet-intros\nlevel 12\ntown\nwait 2\ntap Play\nwait 6");
    EXPECT_NE(Main::IsUIVisible("BoardExpand"), Main::IsUIVisible("PigBank"));
    driver.Run("back\nwait 3");
    EXPECT_FALSE(Main::IsUIVisible("BoardExpand") || Main::IsUIVisible("PigBank"));
}

// The copy bank's gauge reads from where its language starts a line: the fill grows from that end, the first mark
// stands at its share from there, and the last mark's count stands past the other end.
class BankGaugeDirection : public testing::TestWithParam<const char*> {};

TEST_P(BankGaugeDirection, FillsAndCountsFromTheStartOfALine) {
    Driver driver({.launch = {.language = GetParam()}});
    driver.Run("skip-intro\nlevel 7");
    nvEncryptDictionary& bank = *Player::inst()->xCopyBank;
    const int64_t now = nvDateTime::GetUnixTimeStamp();
    bank.Update("Timer", now + 3600);
    bank.Update("ETimer", now + 3 * 24 * 3600);
    bank.Update("PStep", 1);
    bank.Update("Copy", 2);
    Main::MergeUI()->CopyBank->Check();
    driver.Run("open CopyBank\nwait 1");

    const auto bounds = [&](std::string_view name) {
        const auto found = driver.FindAll(fmt::format("CopyBank/{}", name));
        EXPECT_EQ(found.size(), 1u) << name;
        return found.empty() ? Rect{} : found[0]->CanvasBounds();
    };
    const Rect track = bounds("track"), fill = bounds("track/fill"), mark = bounds("track/mark"), end = bounds("end");
    const bool fromRight = std::string_view(GetParam()) == "Arabic";
    // Distances along the gauge from its start.
    const auto along = [&](float x) { return fromRight ? track.Max().x - x : x - track.x; };
    const float fillStart = along(fromRight ? fill.Max().x : fill.x),
                fillEnd = along(fromRight ? fill.x : fill.Max().x);
    EXPECT_NEAR(fillStart, 6, 1);
    EXPECT_GT(fillEnd, fillStart + 20) << "two copies of eight fill a quarter";
    EXPECT_LT(fillEnd, along(mark.Center().x)) << "two copies stay short of the first mark, at three";
    EXPECT_GT(along(mark.Center().x), 0);
    EXPECT_LT(along(mark.Center().x), track.width / 2);
    EXPECT_GT(along(end.Center().x), track.width) << "the last mark's count stands past the gauge's end";
}

INSTANTIATE_TEST_SUITE_P(Banks, BankGaugeDirection, testing::Values("English", "Arabic"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
