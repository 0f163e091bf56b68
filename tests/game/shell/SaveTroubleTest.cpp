#include <gmock/gmock.h>

#include "driver/Driver.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "engine/io/Settings.h"
#include "engine/scene/Stage.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "support/FaultyDisk.h"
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

/// Runs of the game on one folder.
class Rescue : public testing::Test {
protected:
    /// A player with 777 gold, and a second run that has kept a backup of that.
    Rescue() {
        Launch();
        Player::inst()->AddGold(777);
        Player::inst()->Save();
        Launch();
        driver.reset();
    }

    void Launch() {
        driver.reset();
        driver.emplace(DriverOptions{.launch = {.dataFolder = folder}});
        Preferences::SetInt("Opening", 1);
        driver->WaitUntil([] { return Player::inst().Get() != nullptr; }, 30);
        driver->Wait(3);
    }

    /// The files set aside by a restore.
    int SetAside() const {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(folder))
            count += entry.path().filename().string().starts_with("preferences.db.damaged-");
        return count;
    }

    const fs::path folder = Paths::Data() / "installation";
    const std::string mainKey = nvEncryptDB::PreferenceKey("Main");
    std::optional<Driver> driver;
};

}  // namespace

TEST_F(Rescue, ADamagedStoreIsToldAndNotSavedOverUntilTheBackupIsPutBack) {
    Preferences::Open(folder);
    Preferences::SetString(mainKey, "not Base64!");
    ASSERT_TRUE(Preferences::Save());
    Preferences::Close();

    Launch();
    driver->Run("expect-text SaveRescue \"Part of your saved game\"");
    EXPECT_EQ(Player::inst()->Gold(), 0);
    Player::inst()->AddGold(5);
    Player::inst()->Save();
    EXPECT_EQ(Preferences::GetString(mainKey), "not Base64!");
    EXPECT_FALSE(Player::inst()->CloudAutoSave());

    driver->Run("tap SaveRescue/restore");
    EXPECT_TRUE(driver->WaitUntil([] { return Stage::Current().HasQuit(); }, 5));
    Launch();
    EXPECT_FALSE(Main::IsUIVisible("SaveRescue"));
    EXPECT_EQ(Player::inst()->Gold(), 777);
    EXPECT_EQ(SetAside(), 1);
}

TEST_F(Rescue, PlayingOnWithADamagedStoreKeepsWhatWasRead) {
    Preferences::Open(folder);
    Preferences::SetString(mainKey, "not Base64!");
    ASSERT_TRUE(Preferences::Save());
    Preferences::Close();

    Launch();
    driver->Run("tap SaveRescue/keep\nwait-gone SaveRescue 1");
    Player::inst()->AddGold(5);
    EXPECT_TRUE(Player::DB2->Save());
    Launch();
    EXPECT_FALSE(Main::IsUIVisible("SaveRescue"));
    EXPECT_EQ(Player::inst()->Gold(), 5);
    EXPECT_EQ(SetAside(), 0);
}

TEST_F(Rescue, ADamagedFileIsHeldUntouchedAndItsBackupOffered) {
    const std::string damaged(6000, 'x');
    Files::Write(folder / "preferences.db", damaged);
    Files::Delete(folder / "preferences.db-wal");

    // Quitting leaves it as it is, and the question comes again.
    Launch();
    driver->Run("expect-text SaveRescue \"cannot be read\"");
    EXPECT_EQ(Player::inst()->Gold(), 777);
    Player::inst()->Save();
    driver->Run("tap SaveRescue/keep");
    EXPECT_TRUE(driver->WaitUntil([] { return Stage::Current().HasQuit(); }, 5));
    driver.reset();
    EXPECT_EQ(Files::Read(folder / "preferences.db"), damaged);

    Launch();
    driver->Run("tap SaveRescue/restore");
    EXPECT_TRUE(driver->WaitUntil([] { return Stage::Current().HasQuit(); }, 5));
    Launch();
    EXPECT_FALSE(Main::IsUIVisible("SaveRescue"));
    EXPECT_EQ(Player::inst()->Gold(), 777);
    EXPECT_EQ(SetAside(), 1);
}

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

TEST(SaveTrouble, CipherSettingsOfTheWrongShapeStopTheStartWithAMessage) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"storeKey": "short"})", "cipher.storeKey must be 32 characters long, and is 5"},
        {R"({"storeIv": "0123456789abcdef0"})", "cipher.storeIv must be 16 characters long, and is 17"},
        {R"({"storeNameKey": ""})", "cipher.storeNameKey must be 32 characters long"},
        {R"({"transportKey": ""})", "cipher.transportKey must not be empty"},
        {R"({"zip": {"keyBase": ["0e7", "zz"]}})", "cipher.zip.keyBase must be hexadecimal"},
        {R"({"zip": {"keyBase": []}})", "cipher.zip.keyBase must be a list of texts"},
    };
    for (const auto& [settings, message] : cases) {
        Settings::Reset();
        Files::Write(Paths::Config() / "cipher.json", settings);
        EXPECT_THAT([] { Driver driver; }, ThrowsMessage<std::runtime_error>(HasSubstr(message))) << settings;
        EXPECT_FALSE(Files::Exists(Paths::Data() / "preferences.db")) << settings;
    }
    Files::Delete(Paths::Config() / "cipher.json");
    Settings::Reset();
}

TEST(SaveTrouble, APackagedTableThatDoesNotReadStopsTheStartAndLeavesTheSave) {
    const fs::path content = Paths::Content(), copy = Paths::Data() / "content";
    fs::create_directories(copy / "Rivet");
    for (const auto& entry : fs::directory_iterator(content)) {
        if (entry.path().filename() != "Rivet") fs::create_symlink(entry.path(), copy / entry.path().filename());
    }
    const std::string whole = *Files::Read(content / "Rivet" / "RivetArray.txt");
    for (const char* name : {"Rivet.txt", "RivetProbability.txt", "RivetUConfig.txt"})
        fs::create_symlink(content / "Rivet" / name, copy / "Rivet" / name);
    {
        Driver driver;
        driver.Run("skip-intro");
    }
    const auto save = SaveFiles();

    Paths::SetContent(copy);
    for (const std::string& damaged : {std::string(), whole.substr(0, whole.size() / 2)}) {
        Files::Write(copy / "Rivet" / "RivetArray.txt", damaged);
        EXPECT_THAT([] { Driver driver; },
                    ThrowsMessage<std::runtime_error>(HasSubstr("Rivet/RivetArray.txt is damaged")));
        EXPECT_EQ(SaveFiles(), save);
    }
    Files::Write(copy / "Rivet" / "RivetArray.txt", whole);
    EXPECT_NO_THROW(Driver());
    Paths::SetContent(content);
}

// The game's save fails at each of its writes in turn, and from then on: the next start finds the whole old state of
// every store, or the whole new one.
TEST(SaveTrouble, EveryFailedWriteOfTheGamesSaveLeavesTheWholeOldOrNewState) {
    const fs::path folder = Paths::Data() / "installation";
    const auto state = [] {
        return std::pair(Player::inst()->xGold.AsInt(), nvEncryptDBMng::GetDB("Item")->GetInt("probe"));
    };
    bool reachedTheEnd = false;
    int nth = 1;
    for (; nth < 100 && !reachedTheEnd; ++nth) {
        fs::remove_all(folder);
        std::pair<int, int> before, after;
        {
            FaultyDisk disk;
            Driver driver({.launch = {.dataFolder = folder}});
            driver.Run("skip-intro");
            Player::inst()->xGold.AddInt(100);
            nvEncryptDBMng::GetDB("Item")->SetInt("probe", 1);
            Player::inst()->Save();
            before = state();
            Player::inst()->xGold.AddInt(50);
            nvEncryptDBMng::GetDB("Item")->SetInt("probe", 2);
            after = state();

            disk.Fail(nth, true);
            Player::inst()->Save();
            reachedTheEnd = !disk.HasFailed();
            EXPECT_EQ(Preferences::LastError().empty(), reachedTheEnd) << nth;
            disk.Heal();
            // Ended here, as by a power cut: nothing more is written.
            Preferences::Close();
        }
        Driver next({.launch = {.dataFolder = folder}});
        next.WaitUntil([] { return Player::inst().Get() != nullptr; }, 30);
        const auto found = state();
        EXPECT_TRUE(found == before || found == after) << nth << ": " << found.first << ", " << found.second;
        EXPECT_TRUE(nvEncryptDBMng::Damaged().empty()) << nth;
    }
    EXPECT_TRUE(reachedTheEnd);
    EXPECT_GT(nth, 3);
}
