#include <gmock/gmock.h>

#include <chrono>

#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "eventfolders/nvUIEventUpdaterUtils.h"

namespace fs = std::filesystem;
using Utils = nvUIEventUpdaterUtils;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

class EventFolders : public testing::Test {
protected:
    fs::path A = Paths::Data() / "a", B = Paths::Data() / "b";

    /// Written with a time of its own, so that two files written now do not look alike by their times.
    void Put(const fs::path& file, std::string_view text, int minutesAgo = 0) {
        ASSERT_TRUE(Files::Write(file, text));
        fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::minutes(minutesAgo));
    }

    static std::vector<std::string> Statuses(const nvUpdateNode& node, const std::string& prefix = {}) {
        std::vector<std::string> lines;
        for (const auto& child : node.children) {
            if (child->isFolder) {
                for (const std::string& line : Statuses(*child, prefix + child->name + "/")) lines.push_back(line);
            } else {
                lines.push_back(child->status + " " + prefix + child->name);
            }
        }
        return lines;
    }
};

TEST_F(EventFolders, AHiddenNameOnOneSideKeepsItsNamesakeOutOfTheComparison) {
    Put(A / "x.json", "1");
    Put(B / "__x.json", "2");
    Put(A / "__y.json", "3");
    Put(B / "y.json", "4");
    Put(A / "z.json", "5");
    EXPECT_THAT(Utils::GetComparisonNames(A, B), ElementsAre("z.json"));
    EXPECT_THAT(Utils::GetComparisonNames(A, Paths::Data() / "missing"), UnorderedElementsAre("x.json", "z.json"));
}

TEST_F(EventFolders, TheTreeHoldsWhatIsNewDeletedOrModifiedAndLeavesOutEqualTexts) {
    Put(A / "new.json", "n");
    Put(B / "gone.json", "g");
    Put(A / "art/changed.txt", "one", 5);
    Put(B / "art/changed.txt", "two", 1);
    // The same text, once with a byte-order mark and CRLF: equal, and the target takes the source's time.
    Put(A / "texts/same.txt", "a\nb\n", 9);
    Put(B / "texts/same.txt",
        "\xEF\xBB\xBF"
        "a\r\nb\r\n",
        2);
    // A deleted folder whose only file is equal by time shows nothing.
    Put(A / "old/kept.txt", "k", 3);
    Put(B / "old/kept.txt", "k", 3);
    fs::last_write_time(B / "old/kept.txt", fs::last_write_time(A / "old/kept.txt"));

    int progressed = 0;
    const auto tree = Utils::BuildTree(A, B, [&progressed](const nvUpdateNode&) { ++progressed; });
    EXPECT_EQ(tree->name, "Root");
    EXPECT_THAT(Statuses(*tree), UnorderedElementsAre("Modified art/changed.txt", "Deleted gone.json", "New new.json"));
    EXPECT_EQ(progressed, 4) << "each file that is not skipped by its time, the equal one too";
    EXPECT_EQ(fs::last_write_time(B / "texts/same.txt"), fs::last_write_time(A / "texts/same.txt"));
    EXPECT_TRUE(tree->children[0]->children[0]->reverse) << "the target's changed file is the later";
    EXPECT_EQ(Utils::CountEntries(A, B), 3) << "the equal text now has the source's time";
}

TEST_F(EventFolders, CountsLeaveOutWhatIsLockedOrNotChosen) {
    Put(A / "events/one.json", "1");
    Put(A / "events/two.json", "2");
    Put(B / "three.json", "3");
    const auto tree = Utils::BuildTree(A, B);
    EXPECT_EQ(Utils::GetCounts(tree.get()), (Utils::Counts{3, 2, 0, 1}));

    Utils::ApplyLocks(*tree, B, {"events/one.json"});
    tree->children[1]->selected = false;  // three.json, after the folder "events"
    EXPECT_EQ(Utils::GetCounts(tree.get()), (Utils::Counts{1, 1, 0, 0}));
    EXPECT_EQ(Utils::GetCounts(nullptr), Utils::Counts{});
}

TEST_F(EventFolders, LockKeysAreTheTargetsRelativePaths) {
    struct Case {
        std::string folder, path, key;
    };
    for (const auto& [folder, path, key] :
         {Case{"C:/content/B/", "C:\\content\\B\\art\\x.png", "art/x.png"}, Case{"/data/b", "/DATA/B/x.json", "x.json"},
          Case{"/data/b", "elsewhere/x.json", "elsewhere/x.json"}}) {
        EXPECT_EQ(Utils::GetLockKey(folder, path), key) << path;
    }
}

TEST_F(EventFolders, TheLockListIsKeptSortedAndAnEmptyOneRemovesItsFile) {
    Utils::SaveLocks(B, {"z.json", "a/b.png"});
    EXPECT_THAT(Utils::LoadLocks(B), ElementsAre("a/b.png", "z.json"));
    EXPECT_NE(Files::Read(B / Utils::LockFileName)->find("\"locked\""), std::string::npos);

    Put(B / (std::string(Utils::LockFileName) + ".meta"), "m");
    Utils::SaveLocks(B, {});
    EXPECT_FALSE(Files::Exists(B / Utils::LockFileName));
    EXPECT_FALSE(Files::Exists(B / (std::string(Utils::LockFileName) + ".meta")));

    Put(B / Utils::LockFileName, "{not json");
    EXPECT_TRUE(Utils::LoadLocks(B).empty());
    EXPECT_TRUE(Utils::LoadLocks("").empty());
}

}  // namespace
