#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "engine/io/Settings.h"
#include "support/FullDisk.h"

using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

void Open() {
    Preferences::Open(Paths::Data());
}

}  // namespace

TEST(Preferences, KeepWhatWasSavedAndNothingElse) {
    const std::string odd("1\0'; DROP", 9);
    Open();
    Preferences::SetString(odd, odd);
    Preferences::SetString("digits", "12");
    Preferences::SetFloat("whole", 2);
    Preferences::SetInt("gone", 1);
    ASSERT_TRUE(Preferences::Save());
    Preferences::DeleteKey("gone");
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("unsaved", 1);

    Open();
    EXPECT_THAT(Preferences::Keys(), testing::ElementsAre(odd, "digits", "whole"));
    EXPECT_EQ(Preferences::GetString(odd), odd);
    EXPECT_EQ(Preferences::GetInt("digits", -1), -1);
    EXPECT_EQ(Preferences::GetFloat("whole"), 2);
}

TEST(Preferences, ASaveThatRunsOutOfRoomIsAllOrNothing) {
    int failures = 0;
    for (rlim_t room = 0; room < 120'000; room += 10'000) {
        Files::DeleteFolder(Paths::Data());
        Open();
        Preferences::SetString("a", "old");
        Preferences::Save();
        for (const char* key : {"a", "b"}) Preferences::SetString(key, std::string(30'000, 'n'));
        const bool saved = (FullDisk(room), Preferences::Save());
        failures += !saved;
        EXPECT_EQ(Preferences::LastError().empty(), saved);

        Open();
        EXPECT_EQ(Preferences::GetString("a") != "old", saved) << room;
        EXPECT_EQ(Preferences::HasKey("b"), saved) << room;
        Preferences::Close();
    }
    EXPECT_THAT(failures, testing::AllOf(testing::Gt(0), testing::Lt(12)));
}

TEST(Preferences, ChangesWaitForRoom) {
    Open();
    Preferences::SetInt("gold", 5);
    EXPECT_FALSE((FullDisk(0), Preferences::Save()));
    EXPECT_TRUE(Preferences::Save());
    Open();
    EXPECT_EQ(Preferences::GetInt("gold"), 5);
}

TEST(Preferences, RefuseASecondInstance) {
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready) | pipe(release), 0);
    char byte = 0;
    const pid_t other = fork();
    if (other == 0) {
        Open();
        _exit(write(ready[1], &byte, 1) + read(release[0], &byte, 1) != 2);
    }
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    EXPECT_THAT(Open, ThrowsMessage<PreferencesError>(HasSubstr("already running")));
    ASSERT_EQ(write(release[1], &byte, 1), 1);
    waitpid(other, nullptr, 0);
    EXPECT_NO_THROW(Open());
}

TEST(Preferences, LeaveADamagedFileAlone) {
    Open();
    Preferences::SetString("key", std::string(20'000, 'v'));
    Preferences::Save();
    Preferences::Close();
    const auto file = Paths::Data() / "preferences.db";
    const std::string whole = *Files::Read(file);

    for (const std::string& damaged : {std::string(5000, 'x'), whole.substr(0, whole.size() / 2)}) {
        Files::Write(file, damaged);
        EXPECT_THAT(Open, ThrowsMessage<PreferencesError>(HasSubstr("is damaged")));
        EXPECT_EQ(Files::Read(file), damaged);
    }
    EXPECT_THAT([&] { Preferences::Open(file / "below"); },
                ThrowsMessage<PreferencesError>(HasSubstr("cannot be written")));
}

TEST(Files, AFailedWriteKeepsTheOldContentsAndIsLogged) {
    std::vector<std::string> warnings;
    const Log::Listener listener([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Warning) warnings.emplace_back(line);
    });
    const auto file = Paths::Data() / "made" / "note.txt";
    ASSERT_TRUE(Files::Write(file, "old"));
    EXPECT_FALSE((FullDisk(4), Files::Write(file, "too long")));
    EXPECT_EQ(Files::Read(file), "old");
    EXPECT_THAT(Files::List(file.parent_path()), testing::ElementsAre(file));
    EXPECT_FALSE(Files::Read(file.parent_path()));

    // The temporary file is written, and the rename fails because a folder stands in the way.
    const auto folder = Paths::Data() / "made" / "folder";
    ASSERT_TRUE(Files::CreateFolder(folder / "inside"));
    EXPECT_FALSE(Files::Write(folder, "text"));
    EXPECT_THAT(Files::List(file.parent_path()), testing::ElementsAre(file));
    EXPECT_THAT(warnings, testing::ElementsAre(HasSubstr("Cannot write " + file.string()),
                                               HasSubstr("Cannot write " + folder.string())));
}

TEST(Settings, AnOverrideChangesOnlyWhatItNames) {
    const std::string mix = Settings::GetString("cipher.zip.mix");
    ASSERT_FALSE(mix.empty());
    Files::Write(Paths::Config() / "cipher.json", R"({"zip": {"start": 1}})");
    Settings::LoadOverrides(Paths::Config());
    Settings::Set("cipher.zip.added.deep", true);
    EXPECT_EQ(Settings::GetInt("cipher.zip.start"), 1);
    EXPECT_TRUE(Settings::GetBool("cipher.zip.added.deep"));
    EXPECT_EQ(Settings::GetString("cipher.zip.mix"), mix);

    Files::Write(Paths::Config() / "broken.json", "{\n\"a\" 1}");
    EXPECT_THAT([] { Settings::LoadOverrides(Paths::Config()); },
                ThrowsMessage<std::runtime_error>(HasSubstr("broken.json: parse error at line 2")));
}

TEST(Settings, AnOverrideOfAnotherKindIsRefusedWholeNamingItsKey) {
    const std::string mix = Settings::GetString("cipher.zip.mix");
    Files::Write(Paths::Config() / "cipher.json", R"({"storeIv": "fits", "zip": {"mix": 7}})");
    EXPECT_THAT([] { Settings::LoadOverrides(Paths::Config()); },
                ThrowsMessage<std::runtime_error>(HasSubstr("cipher.json: cipher.zip.mix must be a text")));
    EXPECT_EQ(Settings::GetString("cipher.zip.mix"), mix);
    EXPECT_NE(Settings::GetString("cipher.storeIv"), "fits");
}
