// A kill leaves nothing but the data folder. So one run copies that folder at every frame of a ceremony, and a new
// process is started on each copy that differs from the one before.
#include <gtest/gtest.h>

#include <optional>

#include "Wealth.h"
#include "driver/Driver.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "game/rewards/ceremony/UI_Panel_RecieveReward/UI_Panel_RecieveReward.h"
#include "support/FullDisk.h"
#include "support/NewProcess.h"

namespace {

namespace fs = std::filesystem;

// Stars and card packs are paid during the ceremony, and the rest as they enter the queue.
constexpr std::string_view kBatches = R"(
reward gold=250,star=3,bread_03=2,box_treasure_1(diamond=7,star=2,ocapack_1,ui_giftbox_1(gold=40,star=1))
reward star=10,gold=5 auto
)";
const Wealth kGain{{"gold", 295}, {"star", 16}, {"diamond", 7}, {"bread_03", 2}, {"packs", 1}};

std::string SavedBytes(const fs::path& folder) {
    std::string bytes;
    for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
        if (file.is_regular_file()) bytes += Files::Read(file.path()).value_or("");
    }
    return bytes;
}

/// The frames in which the disk is full: none, or from one frame on, up to the end or for that frame alone.
struct FullDiskFrames {
    int from = -1;
    bool toTheEnd = true;

    bool Covers(int frame) const { return from >= 0 && frame >= from && (toTheEnd || frame == from); }
};

/// With `saveAlways`, as if some other feature saved the player in every frame in which anything has changed. With a
/// full disk, `copies` receives one copy, of what the disk holds at the end.
void RecordEveryFrame(const fs::path& folder, const fs::path& copies, bool saveAlways, FullDiskFrames full = {}) {
    Driver driver({.launch = {.dataFolder = folder}});
    driver.Run("skip-intro\nalbum-double");
    for (const auto& [id, count] : CurrentWealth()) Player::DB2->SetInt("Before_" + id, count);
    driver.Run(kBatches);

    std::string lastBytes;
    std::pair<Wealth, std::string> lastState;
    for (int frame = 0; !driver.FindAll("UI_Panel_RecieveReward").empty(); ++frame) {
        ASSERT_LT(frame, 3000);
        const std::pair state{CurrentWealth(), Player::DB2->GetString("RewardQueueItems")};
        if (saveAlways && std::exchange(lastState, state) != state) Player::inst()->Save();
        const std::string bytes = full.from < 0 ? SavedBytes(folder) : "";
        if (std::exchange(lastBytes, bytes) != bytes) {
            fs::copy(folder, copies / std::to_string(frame), fs::copy_options::recursive);
        }
        std::optional<FullDisk> disk;
        if (full.Covers(frame)) disk.emplace();
        UI_Panel_RecieveReward::instance->Click_TouchToCollectButton();
        driver.Step();
    }
    if (full.from >= 0) fs::copy(folder, copies / "end", fs::copy_options::recursive);
}

void FinishAfterKill(const fs::path& folder) {
    Driver driver({.launch = {.dataFolder = folder}});
    driver.Run("skip-intro\nalbum-double\ncollect-rewards");
    Wealth before = CurrentWealth();
    for (auto& [id, count] : before) count = Player::DB2->GetInt("Before_" + id);
    EXPECT_EQ(GainSince(before), kGain);
}

class ExactlyOnce : public testing::TestWithParam<bool> {};

TEST_P(ExactlyOnce, WhateverFrameTheProcessIsKilledIn) {
    const TemporaryFolder folder, copies;
    ASSERT_TRUE(PassesInNewProcess([&] { RecordEveryFrame(folder.Path(), copies.Path(), GetParam()); }));
    int kills = 0;
    for (const fs::directory_entry& copy : fs::directory_iterator(copies.Path())) {
        EXPECT_TRUE(PassesInNewProcess([&] { FinishAfterKill(copy); })) << "killed in frame " << copy.path().filename();
        ++kills;
    }
    EXPECT_GE(kills, GetParam() ? 10 : 3);
}

TEST(ExactlyOnce, WhicheverSaveTheDiskIsFullFor) {
    const TemporaryFolder folder, copies;
    ASSERT_TRUE(PassesInNewProcess([&] { RecordEveryFrame(folder.Path(), copies.Path(), false); }));
    std::vector<int> saves;
    for (const fs::directory_entry& copy : fs::directory_iterator(copies.Path())) {
        // The first copy is of the start.
        if (const int frame = std::stoi(copy.path().filename()); frame > 0) saves.push_back(frame);
    }
    ASSERT_GE(saves.size(), 2);
    // A copy is made at the start of the frame after the one that saved.
    for (const int frame : saves) {
        for (const bool toTheEnd : {false, true}) {
            const TemporaryFolder run, end;
            ASSERT_TRUE(
                PassesInNewProcess([&] { RecordEveryFrame(run.Path(), end.Path(), false, {frame - 1, toTheEnd}); }));
            EXPECT_TRUE(PassesInNewProcess([&] { FinishAfterKill(end.Path() / "end"); }))
                << "the disk full in frame " << frame - 1 << (toTheEnd ? " and after" : " alone");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rewards, ExactlyOnce, testing::Bool(),
                         [](const auto& test) { return test.param ? "WithSavesBetween" : "Undisturbed"; });

}  // namespace
