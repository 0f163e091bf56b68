#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "game/shell/Main/Main.h"
#include "game/tables/TableRow.h"
#include "support/ExpectedErrors.h"

namespace {

// A name that the code looks up and the content lacks is logged, so that a test fails, unless the feature that
// brings it is not built yet (content/unbuilt.txt).
TEST(MissingNames, AreLoggedUnlessTheirFeatureIsNotBuiltYet) {
    Driver driver;
    driver.Run("skip-intro");
    const std::string misspelt = "Shopp", unbuiltScreen = "FreePass";
    const std::vector<TableRow> floors = TableRow::Read("shop_reward");
    ASSERT_FALSE(floors.empty());

    ExpectedErrors errors;
    EXPECT_FALSE(Main::GetUI(misspelt));
    EXPECT_FALSE(Main::GetUI(unbuiltScreen));
    EXPECT_EQ(nvLangMng::GetText("SHOP_TITEL"), "");
    EXPECT_EQ(nvLangMng::GetText("SHOP_TITEL_TOO", "fallback"), "fallback");
    EXPECT_FALSE(nvLangMng::HasText("SHOP_TITEL_THREE"));
    EXPECT_EQ(floors[0].Int("decoPrise"), 0);
    EXPECT_EQ(floors[0].Int("parade"), 0);
    EXPECT_GT(floors[0].Int("decoPrice"), 0);
    GameSnd::Play("clik");

    EXPECT_EQ(errors.Lines,
              (std::vector<std::string>{R"(there is no screen "Shopp")", R"(there is no text key "SHOP_TITEL")",
                                        R"(there is no table column "decoPrise" in shop_reward)",
                                        R"(there is no sound "clik")"}));
}

}  // namespace

namespace {

// The gold counter's plus once named a screen that does not exist, and did nothing.
TEST(MissingNames, ThePlusOfEachCurrencyOpensItsShop) {
    Driver driver;
    driver.Run("skip-intro\nwait 1");
    for (const auto& [counter, shop] : std::vector<std::pair<std::string, std::string>>{
             {"gold", "GoldPlay"}, {"diamond", "DiamondShop"}, {"energy", "EnergyShop"}}) {
        driver.Run(fmt::format("tap {}/plus\nwait-for {} 2", counter, shop));
        EXPECT_TRUE(Main::IsUIVisible(shop)) << counter;
        driver.Run(fmt::format("back\nwait-gone {} 2", shop));
    }
}

}  // namespace
