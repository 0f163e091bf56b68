#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

/// One entry of a comparison of two event folders: a file that is new in the source, gone from it or changed, or a
/// folder that holds such files.
struct nvUpdateNode {
    std::string name;
    std::filesystem::path pathA, pathB;
    bool isFolder = false;
    /// Chosen for the update.
    bool selected = true;
    /// "New" (only in the source), "Deleted" (only in the target), "Modified", or empty.
    std::string status;
    std::vector<std::shared_ptr<nvUpdateNode>> children;
    /// A picture for the entry; the command line has none.
    std::shared_ptr<void> icon;
    /// The target file is on the lock list, and an update leaves it alone.
    bool locked = false;
    /// For a changed pair: the target was written later than the source.
    bool reverse = false;
    std::filesystem::file_time_type timeA, timeB;
};

/// Compares a source folder A of timed-event content with a target folder B, so that an update copies only what
/// changed, and keeps a list of target files that must not be overwritten. A name that one side marks with a "__"
/// prefix is left out of the comparison on the other side.
class nvUIEventUpdaterUtils {
public:
    static constexpr const char* LockFileName = "__uieventlock.json";
    struct Counts {
        int total = 0, added = 0, modified = 0, deleted = 0;
        bool operator==(const Counts&) const = default;
    };
    using Progress = std::function<void(const nvUpdateNode& file)>;

    /// The names directly inside either folder that are compared; a missing folder has none.
    static std::set<std::string> GetComparisonNames(const std::filesystem::path& pathA,
                                                    const std::filesystem::path& pathB);
    /// Files whose last-write times differ or that one side lacks, through every folder below.
    static int CountEntries(const std::filesystem::path& pathA, const std::filesystem::path& pathB);
    /// The tree of what differs, under a root named "Root". A pair whose contents are equal but whose times are not
    /// gives the target the source's time, and no entry.
    static std::shared_ptr<nvUpdateNode> BuildTree(const std::filesystem::path& pathA,
                                                   const std::filesystem::path& pathB, const Progress& progress = {},
                                                   bool bIcon = false);
    /// What an update would touch: selected files with a status that are not locked. A null node gives zeros.
    static Counts GetCounts(const nvUpdateNode* node);

    /// A file's path below the target folder, with "/" and no leading "/".
    static std::string GetLockKey(std::string folderB, std::string pathB);
    static std::set<std::string> LoadLocks(const std::filesystem::path& folderB);
    /// An empty set removes the lock file.
    static void SaveLocks(const std::filesystem::path& folderB, const std::set<std::string>& locks);
    static void ApplyLocks(nvUpdateNode& node, const std::filesystem::path& folderB,
                           const std::set<std::string>& locks);

    static std::shared_ptr<void> GetFileIcon(const std::filesystem::path&) { return nullptr; }

    /// Equal texts once a leading byte-order mark is dropped and CRLF read as LF; else equal bytes.
    static bool FileEquals(const std::filesystem::path& file1, const std::filesystem::path& file2);

private:
    static void compareFolder(nvUpdateNode& parent, const std::filesystem::path& pathA,
                              const std::filesystem::path& pathB, const Progress& progress, bool bIcon);
};
