#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "support/FaultyDisk.h"

using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

std::filesystem::path File() {
    return Paths::Data() / "preferences.db";
}

void Open() {
    Preferences::Open(Paths::Data());
}

std::string Pragma(const std::filesystem::path& file, const char* sql) {
    sqlite3* handle = nullptr;
    sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr);
    std::string result;
    sqlite3_exec(
        handle, sql,
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] ? values[0] : "";
            return 0;
        },
        &result, nullptr);
    sqlite3_close(handle);
    return result;
}

/// A player at level 5, saved and closed.
void SaveLevel(int level) {
    Open();
    Preferences::SetString("^Main", "level=" + std::to_string(level));
    Preferences::SetString("^Item", "items");
    Preferences::SetString("_Language", "English");
    ASSERT_TRUE(Preferences::Save());
    Preferences::Close();
}

/// One bit of the index's copy of the key "^Main" turned, as a bad sector would: the quick check passes.
void DamageTheIndex() {
    const int page = std::stoi(Pragma(File(), "SELECT rootpage FROM sqlite_master WHERE type = 'index'"));
    const int size = std::stoi(Pragma(File(), "PRAGMA page_size"));
    std::string bytes = *Files::Read(File());
    const size_t at = bytes.find("^Main", static_cast<size_t>(page - 1) * size);
    ASSERT_LT(at, static_cast<size_t>(page) * size);
    bytes[at + 1] ^= 1;
    ASSERT_TRUE(Files::Write(File(), bytes));
    ASSERT_EQ(Pragma(File(), "PRAGMA quick_check"), "ok");
    ASSERT_NE(Pragma(File(), "PRAGMA integrity_check"), "ok");
}

}  // namespace

TEST(SaveDamage, ADamagedIndexStopsTheOpenAndTheFileStaysAsItWas) {
    SaveLevel(5);
    DamageTheIndex();
    const std::string damaged = *Files::Read(File());
    EXPECT_THAT(Open, ThrowsMessage<DamagedPreferences>(HasSubstr("is damaged")));
    EXPECT_EQ(Files::Read(File()), damaged);
    // With no backup there is nothing to offer.
    EXPECT_FALSE(Preferences::OpenHeld(Paths::Data()));
}

TEST(SaveDamage, BackupsKeepTheLastGoodSaves) {
    for (int level = 1; level <= 5; ++level) {
        SaveLevel(level);
        Open();
        EXPECT_TRUE(Preferences::KeepBackup());
        EXPECT_FALSE(Preferences::KeepBackup()) << "the same state twice";
        Preferences::Close();
    }
    const auto backups = Files::List(Paths::Data() / "backups");
    ASSERT_EQ(backups.size(), Preferences::kBackups);

    // A damaged file keeps no backup of itself, and a damaged backup is passed over.
    DamageTheIndex();
    std::string newest = *Files::Read(backups.back());
    newest.resize(newest.size() / 2);
    Files::Write(backups.back(), newest);

    const std::string damaged = *Files::Read(File());
    const auto backup = Preferences::OpenHeld(Paths::Data());
    ASSERT_TRUE(backup);
    EXPECT_EQ(backup->file, backups[1]);
    EXPECT_TRUE(Preferences::IsHeld());
    EXPECT_EQ(Preferences::GetString("^Main"), "level=4");
    Preferences::SetString("^Main", "level=0");
    EXPECT_FALSE(Preferences::Save());
    EXPECT_FALSE(Preferences::KeepBackup());
    EXPECT_EQ(Files::Read(File()), damaged);

    ASSERT_TRUE(Preferences::Restore(*backup));
    EXPECT_FALSE(Preferences::IsHeld());
    Open();
    EXPECT_EQ(Preferences::GetString("^Main"), "level=4");
    int setAside = 0;
    for (const auto& file : Files::List(Paths::Data())) {
        if (file.filename().string().find(".damaged-") == std::string::npos) continue;
        ++setAside;
        if (file.extension() == ".db") EXPECT_EQ(Files::Read(file), damaged);
    }
    EXPECT_GE(setAside, 1);
}

TEST(SaveDamage, AHeldFileKeepsASecondInstanceOut) {
    SaveLevel(5);
    Open();
    ASSERT_TRUE(Preferences::KeepBackup());
    Preferences::Close();
    Files::Write(File(), std::string(5000, 'x'));

    int ready[2], release[2];
    ASSERT_EQ(pipe(ready) | pipe(release), 0);
    char byte = 0;
    const pid_t other = fork();
    if (other == 0) {
        const bool held = Preferences::OpenHeld(Paths::Data()).has_value();
        _exit(!held + (write(ready[1], &byte, 1) + read(release[0], &byte, 1) != 2));
    }
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    EXPECT_THAT([] { Preferences::OpenHeld(Paths::Data()); },
                ThrowsMessage<PreferencesError>(HasSubstr("already running")));
    ASSERT_EQ(write(release[1], &byte, 1), 1);
    int status = -1;
    waitpid(other, &status, 0);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(Preferences::OpenHeld(Paths::Data()));
}

// Every write of a save fails in turn, once or from then on: the file always holds the whole old state or the whole
// new one, and the changes are still there for the next save.
TEST(SaveDamage, EveryFailedWriteLeavesAWholeState) {
    for (const bool lasting : {false, true}) {
        bool reachedTheEnd = false;
        int nth = 1;
        for (; nth < 200 && !reachedTheEnd; ++nth) {
            Files::DeleteFolder(Paths::Data());
            FaultyDisk disk;
            Open();
            for (const char* key : {"a", "b", "c"}) Preferences::SetString(key, std::string(3000, 'o'));
            ASSERT_TRUE(Preferences::Save());
            for (const char* key : {"a", "b"}) Preferences::SetString(key, std::string(5000, 'n'));
            Preferences::DeleteKey("c");
            Preferences::SetString("d", "new");

            disk.Fail(nth, lasting);
            const bool saved = Preferences::Save();
            reachedTheEnd = !disk.HasFailed();
            EXPECT_EQ(saved, reachedTheEnd) << nth;
            if (!saved) EXPECT_FALSE(Preferences::LastError().empty());
            disk.Heal();

            Preferences::Close();
            Open();
            const bool isNew = Preferences::HasKey("d");
            EXPECT_EQ(Preferences::GetString("a"), std::string(isNew ? 5000 : 3000, isNew ? 'n' : 'o')) << nth;
            EXPECT_EQ(Preferences::GetString("b"), Preferences::GetString("a")) << nth;
            EXPECT_EQ(Preferences::HasKey("c"), !isNew) << nth;
            Preferences::Close();
        }
        EXPECT_TRUE(reachedTheEnd) << lasting;
        EXPECT_GT(nth, 4) << "a save takes several writes";
    }
}

TEST(SaveDamage, AFullDiskIsToldApart) {
    FaultyDisk disk;
    Open();
    Preferences::SetString("a", std::string(5000, 'x'));
    disk.Fail(1, true);
    EXPECT_FALSE(Preferences::Save());
    EXPECT_TRUE(Preferences::IsDiskFull());
    disk.Heal();
    EXPECT_TRUE(Preferences::Save());
    EXPECT_FALSE(Preferences::IsDiskFull());
}
