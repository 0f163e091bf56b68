#pragma once

#include <filesystem>

/// The folders that the program reads and writes.
namespace Paths {

/// The compiled content, read-only: "content" beside the folder that holds the program, or else where an install puts
/// it, "share/quayside" beside that folder.
const std::filesystem::path& Content();
/// Where the player's data lies: "quayside" in the XDG data folder, unless it was set.
const std::filesystem::path& Data();
/// Where the user's own settings lie: "quayside" in the XDG configuration folder, unless it was set.
const std::filesystem::path& Config();

void SetContent(std::filesystem::path folder);
void SetData(std::filesystem::path folder);
void SetConfig(std::filesystem::path folder);

}  // namespace Paths

/// A new empty folder that is removed, with all in it, when this goes.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
