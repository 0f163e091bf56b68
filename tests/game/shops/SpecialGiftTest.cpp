#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "engine/io/Settings.h"
#include "game/player/ItemEnergy.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/town/uiLobby/uiLobby.h"

namespace {

class SpecialGift : public testing::Test {
protected:
    SpecialGift() { driver.Run("skip-intro\nlevel 5\ntown\nwait 2"); }

    int Gained() const { return Player::inst()->Diamond() - diamonds + Player::inst()->Energy->Energy() - energy; }

    Driver driver;
    int diamonds = 0, energy = 0;
};

TEST_F(SpecialGift, EachCampaignGivesOnceForFreeOrForAWatchedAdvert) {
    diamonds = Player::inst()->Diamond();
    energy = Player::inst()->Energy->Energy();
    struct Case {
        const char* code;
        bool advert;
        const char* outcome;
        int gained;
    };
    int total = 0;
    for (const auto [code, advert, outcome, gained] :
         {Case{"a", false, "", 80}, {"a", false, "", 0}, {"b", true, "skip", 0}, {"b", true, "finish", 80}}) {
        SCOPED_TRACE(fmt::format("{} {} {}", code, advert, outcome));
        Settings::Set("standins.adverts.outcome", outcome);
        driver.Run(fmt::format("config sgiftCode {}\nconfig sgiftAD {}\nwait 1", code, advert));
        Main::LobbyUI()->CheckSpecialGift();
        const bool offered = !driver.FindAll("Gift").empty();
        EXPECT_EQ(offered, gained > 0 || advert);
        if (offered) {
            // The claim button that shows pops in after the window, and stands whole once it is in.
            const auto scale = [&] {
                return Main::GetUI("SpecialGift")->GetNode()->FindDeep(advert ? "ad" : "free")->Scale().x;
            };
            driver.Run("tap Gift\nwait 0.05");
            EXPECT_LT(scale(), 1);
            driver.Run("wait 1");
            EXPECT_FLOAT_EQ(scale(), 1);
            driver.Run(fmt::format("tap SpecialGift/{}\nwait 3", advert ? "ad" : "free"));
        }
        total += gained;
        EXPECT_EQ(Gained(), total);
        EXPECT_FALSE(Main::IsUIVisible("Loading"));
        if (Main::IsUIVisible("SpecialGift")) driver.Run("back\nwait 1");
    }
    EXPECT_TRUE(driver.FindAll("Gift").empty()) << "the box goes once its gift was taken";
}

}  // namespace
