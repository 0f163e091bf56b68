// A kill leaves nothing but the data folder, which also holds the built-in server's data. So each step of the table
// runs once while its folder is copied at every frame in which it changed, and a new process is started on each copy,
// in which the player does the step again: whatever frame the kill came in, the reward is paid once and the save
// arrives once.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "backend/Database.h"
#include "backend/Services.h"
#include "driver/Driver.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "game/player/Player/Player.h"
#include "support/NewProcess.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRecordedFrames = 240;
/// The level of the save that a restore or a transfer brings; the player plays on at another.
constexpr int kSavedLevel = 20;

std::string FolderBytes(const fs::path& folder) {
    std::string bytes;
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(folder)) {
        if (file.is_regular_file()) bytes += file.path().string() + Files::Read(file.path()).value_or("");
    }
    return bytes;
}

std::string MainSave() {
    return Preferences::GetString(nvEncryptDB::PreferenceKey("Main"));
}

/// What the first process leaves for the later ones: the lines that do the step, and the diamonds in the end.
struct Outcome {
    std::string lines;
    int diamonds = 0;
};

void Write(const fs::path& file, const Outcome& outcome) {
    std::ofstream(file / "lines") << outcome.lines;
    std::ofstream(file / "diamonds") << outcome.diamonds;
}

Outcome Read(const fs::path& file) {
    return {Files::Read(file / "lines").value_or(""), std::stoi(Files::Read(file / "diamonds").value_or("0"))};
}

struct Step {
    const char* name;
    /// Readies the player and the server, and gives the lines that do the step and the diamonds that it pays. The
    /// last line sends; what comes after it is recorded.
    std::function<std::pair<std::string, int>(Driver&)> prepare;
    /// Whether the step brings a save of its own in place of the player's.
    bool bringsSave = false;
};

backend::Database Server() {
    return backend::Database(Paths::Data() / "server");
}

/// A save of level 20 kept by the server, while the player plays on at level 12.
std::string UploadedSave(Driver& driver) {
    driver.Run(fmt::format("level {}\nwait 0.1", kSavedLevel));
    Player::inst()->Save();
    const std::string save = MainSave();
    driver.Run("level 12\nwait 0.1");
    Player::inst()->Save();
    return save;
}

const Step kSteps[] = {
    {"a support code",
     [](Driver&) {
         backend::Database db = Server();
         backend::CreateCode(db, {.Code = "KILLS12345", .Items = "diamond:25"});
         return std::pair{std::string("open CS\nwait 1\ntap CS/code\ntype KILLS12345\ntap CS/send"), 25};
     }},
    {"an invite reward",
     [](Driver&) {
         nvEncryptDictionary& invites = *Player::inst()->xInvite;
         invites.Update("reward", 1);
         invites.Update("rewarded", 0);
         Player::inst()->Save();
         return std::pair{std::string("open Share4\nwait 1\ntap Share4/claim"), -1};
     }},
    {"a restore",
     [](Driver& driver) {
         Player& player = *Player::inst();
         const std::string save = UploadedSave(driver);
         player.SendData("CSData", player.GetID(), "", "t", save, nullptr);
         driver.Run("wait 1");
         backend::Database db = Server();
         const std::string code = backend::PrepareRestore(db, player.GetID());
         return std::pair{"open CS\nwait 1\ntap CS/code\ntype " + code + "\ntap CS/send", 0};
     },
     true},
    {"a transfer",
     [](Driver& driver) {
         const std::string save = UploadedSave(driver);
         backend::Database db = Server();
         const std::string index = db.Row(
                                         "INSERT INTO transfers (rnd, uid, seq, os, level, title, data, state) VALUES "
                                         "('1234', 'other', 1, 'Z', 30, 't', ?, 'wait') RETURNING idx",
                                         {save})["idx"]
                                       .AsString();
         return std::pair{"open DataMove\nwait 1\ntap DataMove/code\ntype " + index +
                              "1234\ntap DataMove/import\nwait-for Alert 3\ntap Alert/ok",
                          0};
     },
     true},
};

/// Does the step once, undisturbed, copying the folder at every frame that changed it; leaves the outcome in `copies`.
void Record(const Step& step, const fs::path& folder, const fs::path& copies) {
    Driver driver({.launch = {.dataFolder = folder}});
    driver.Run("skip-intro\nlevel 12\nwait 1");
    const auto [lines, paid] = step.prepare(driver);
    const int before = Player::inst()->Diamond();
    const size_t send = lines.rfind('\n');
    driver.Run(lines.substr(0, send));
    fs::create_directories(copies / "frames");
    fs::copy(folder, copies / "frames" / "before", fs::copy_options::recursive);
    // The server answers while frames go on, as in the game, so that a kill can come between its answer and the
    // game's use of it.
    Http::SetDeterministic(false);
    driver.Run(lines.substr(send + 1));
    std::string lastBytes;
    for (int frame = 0; frame < kRecordedFrames; ++frame) {
        if (const std::string bytes = FolderBytes(folder); std::exchange(lastBytes, bytes) != bytes) {
            fs::copy(folder, copies / "frames" / std::to_string(frame), fs::copy_options::recursive);
        }
        driver.Step();
    }
    // The undisturbed run sets what every kill must come to.
    const int gained = Player::inst()->Diamond() - before;
    if (paid >= 0) EXPECT_EQ(gained, paid);
    EXPECT_GT(gained + (step.bringsSave ? 1 : 0), 0) << "the step did nothing";
    Write(copies, {lines, Player::inst()->Diamond()});
}

/// Starts on a copy, as after a kill, and does the step again unless it was done.
void FinishAfterKill(const Step& step, const fs::path& copy, const Outcome& outcome) {
    Driver driver({.launch = {.dataFolder = copy}});
    driver.Run("skip-intro\nwait 1");
    const bool done =
        step.bringsSave ? Player::inst()->GetLevel() == kSavedLevel : Player::inst()->Diamond() == outcome.diamonds;
    if (!done) driver.Run(outcome.lines + "\nwait 4");
}

/// Starts once more: the reward or the save is there, and asked for again after some play, it comes no more.
void CheckOnce(const Step& step, const fs::path& copy, const Outcome& outcome) {
    Driver driver({.launch = {.dataFolder = copy}});
    driver.Run("skip-intro\nwait 1");
    EXPECT_EQ(Player::inst()->Diamond(), outcome.diamonds);
    if (step.bringsSave) {
        EXPECT_EQ(Player::inst()->GetLevel(), kSavedLevel) << "the save did not arrive";
        driver.Run(fmt::format("level {}\nwait 0.1", kSavedLevel + 1));
        Player::inst()->Save();
    }
    driver.Run(outcome.lines + "\nwait 4");
    EXPECT_EQ(Player::inst()->Diamond(), outcome.diamonds);
}

void CheckPlayedOn(const fs::path& copy) {
    Driver driver({.launch = {.dataFolder = copy}});
    driver.Run("skip-intro\nwait 1");
    EXPECT_EQ(Player::inst()->GetLevel(), kSavedLevel + 1) << "the save came again over the one played since";
}

TEST(Kills, EveryRewardAndSaveFromTheServerArrivesOnceWhateverFrameTheProcessIsKilledIn) {
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.name);
        const TemporaryFolder folder, copies;
        ASSERT_TRUE(PassesInNewProcess([&] { Record(step, folder.Path(), copies.Path()); }));
        const Outcome outcome = Read(copies.Path());
        int kills = 0;
        for (const fs::directory_entry& copy : fs::directory_iterator(copies.Path() / "frames")) {
            const std::string frame = copy.path().filename();
            EXPECT_TRUE(PassesInNewProcess([&] { FinishAfterKill(step, copy, outcome); })) << "killed in " << frame;
            EXPECT_TRUE(PassesInNewProcess([&] { CheckOnce(step, copy, outcome); })) << "killed in " << frame;
            if (step.bringsSave) EXPECT_TRUE(PassesInNewProcess([&] { CheckPlayedOn(copy); })) << "killed in " << frame;
            ++kills;
        }
        EXPECT_GE(kills, 2);
    }
}

}  // namespace
