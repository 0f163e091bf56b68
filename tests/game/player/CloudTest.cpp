#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "engine/scene/Screens.h"
#include "framework/foundation/cloud/nvCloud.h"
#include "framework/foundation/codecs/nvBase64.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

namespace {

/// Runs of the whole game on one installation, whose cloud outlasts it.
class Cloud : public testing::Test {
protected:
    /// An old town at level 12, saved to the cloud.
    Cloud() {
        Launch();
        Player::inst()->xShopLv_exp.SetInt(12 + 5 * 12);
        Player::inst()->AddGold(777);
        Player::inst()->xCShop->Update("pack", 2);
        EXPECT_TRUE(Player::inst()->Save(true));
        driver->Wait(2);
    }

    void Launch(const std::string& language = "") {
        driver.reset();
        driver.emplace(DriverOptions{.launch = {.dataFolder = folder, .language = language}});
        Preferences::SetInt("Opening", 1);
        driver->WaitUntil([] { return Player::inst().Get() != nullptr; }, 30);
        driver->Wait(5);
    }

    void Reinstall(const std::string& language = "") {
        driver.reset();
        std::filesystem::remove_all(folder);
        Launch(language);
    }

    /// Puts a changed copy of the present save into the cloud.
    void Upload(const char* name, std::string_view member, Json value) {
        Json blob = Json::Parse(Player::inst()->GetSaveData());
        blob.Set(member, std::move(value));
        nvCloud::inst()->Save(name, blob.ToString());
        driver->Wait(2);
    }

    const std::filesystem::path folder = Paths::Data() / "installation";
    std::optional<Driver> driver;
};

TEST_F(Cloud, AWipedInstallationIsOfferedItsBetterSaveAndRestoresIt) {
    const std::string id = Player::inst()->GetID();
    Reinstall();
    EXPECT_EQ(Player::inst()->GetLevel(), 0);
    driver->Run("expect-text Alert \"Lv 12\"\ntap Alert/ok\nwait 1\nexpect-text Alert restart");
    Player::inst()->AddGold(1);
    Player::inst()->Save();

    Launch();
    EXPECT_FALSE(Main::IsUIVisible("Alert"));
    EXPECT_EQ(Player::inst()->GetID(), id);
    EXPECT_EQ(Player::inst()->GetLevel(), 12);
    EXPECT_EQ(Player::inst()->Gold(), 777);
    EXPECT_EQ(Player::inst()->xCShop->GetInt("pack"), 2);
}

TEST_F(Cloud, ADeclinedOfferReturnsThreeTimesAndNothingOverwritesTheCloudMeanwhile) {
    Reinstall();
    for (int offer = 0; offer < 3; ++offer) {
        driver->Run("expect-text Alert \"Lv 12\"\nback");
        Player::inst()->xShopLv_exp.SetInt(12 + 5 * 2);
        EXPECT_FALSE(Player::inst()->Save(true));
        Launch();
    }
    EXPECT_FALSE(Main::IsUIVisible("Alert"));
    EXPECT_TRUE(Player::inst()->CloudAutoSave());
}

TEST_F(Cloud, TwoSavesAreBothOffered) {
    Upload("UserSave", "lv", 15);
    Reinstall();
    driver->Run("expect-text CloudSelect \"Lv 12\"\nexpect-text CloudSelect \"Lv 15\"");
}

TEST_F(Cloud, TheOfferedSavesAreDescribedInThePlayersLanguage) {
    Upload("UserSave", "lv", 15);
    Reinstall("French");
    driver->Run(
        "expect-text CloudSelect/auto \"Niv. 12, diamants : \"\nexpect-text CloudSelect/auto \"Sauvegardé le 20\"");
}

TEST_F(Cloud, ADamagedSaveIsNeitherOfferedNorCostsAnOffer) {
    // The manual save is ahead, but damaged: only the automatic one is offered, and alone.
    Json blob = Json::Parse(Player::inst()->GetSaveData());
    blob.Set("lv", 15);
    blob.Set("data", nvBase64::Encode("not a store"));
    nvCloud::inst()->Save("UserSave", blob.ToString());
    driver->Wait(2);
    Reinstall();
    EXPECT_FALSE(Main::IsUIVisible("CloudSelect"));
    driver->Run("expect-text Alert \"Lv 12\"\nback");
    EXPECT_EQ(Preferences::GetInt("AutoSave"), 2);

    // With nothing whole to offer, nothing is offered, and the local save goes on.
    Upload("AutoSave", "data", nvBase64::Encode("not a store"));
    Reinstall();
    EXPECT_FALSE(Main::IsUIVisible("Alert"));
    Player::inst()->AddGold(5);
    Player::inst()->Save();
    Launch();
    EXPECT_EQ(Player::inst()->Gold(), 5);
    EXPECT_FALSE(Main::IsUIVisible("Alert"));
}

}  // namespace
