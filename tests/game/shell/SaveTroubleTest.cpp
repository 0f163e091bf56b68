#include <gmock/gmock.h>

#include "driver/Driver.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "game/player/Player/Player.h"
#include "support/FullDisk.h"

using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

namespace fs = std::filesystem;

/// The save's files, by name.
std::map<std::string, std::string> SaveFiles() {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(Paths::Data())) {
        if (entry.path().filename().string().starts_with("preferences.db"))
            files[entry.path().filename()] = Files::Read(entry.path()).value_or("");
    }
    return files;
}

}  // namespace

TEST(SaveTrouble, AFullDiskIsToldOnceAndTheLastSaveStaysWhole) {
    Driver driver;
    driver.Run("skip-intro");
    Player::DB2->Save();
    const auto before = SaveFiles();
    {
        const FullDisk full;
        Player::inst()->xGold.AddInt(25);
        Player::DB2->Save();
        driver.Wait(2);
        EXPECT_EQ(SaveFiles(), before);
    }
    driver.Run("expect-text Alert \"could not be saved\"");
    EXPECT_FALSE(Preferences::LastError().empty());
    EXPECT_TRUE(Preferences::Save());
}

TEST(SaveTrouble, ADamagedSaveStopsTheStartWithAMessageAndIsLeftAsItIs) {
    Files::Write(Paths::Data() / "preferences.db", std::string(6000, 'x'));
    EXPECT_THAT([] { Driver driver; }, ThrowsMessage<PreferencesError>(HasSubstr("is damaged")));
    EXPECT_EQ(Files::Read(Paths::Data() / "preferences.db"), std::string(6000, 'x'));
}

TEST(SaveTrouble, AFolderThatCannotBeWrittenStopsTheStartWithAMessage) {
    const fs::path file = Paths::Data() / "plain";
    Files::Write(file, "a file where the folder would be");
    EXPECT_THAT([&] { Driver driver({.launch = {.dataFolder = file / "data"}}); },
                ThrowsMessage<PreferencesError>(HasSubstr("cannot be written")));
    EXPECT_EQ(Files::Read(file), "a file where the folder would be");
}
