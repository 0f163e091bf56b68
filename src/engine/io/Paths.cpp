#include "engine/io/Paths.h"

#include <cstdlib>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

fs::path XdgFolder(const char* variable, const char* underHome) {
    if (const char* folder = std::getenv(variable); folder && *folder == '/') return fs::path(folder) / "quayside";
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / underHome / "quayside";
}

/// A build keeps the content in "content" beside the folder of its programs; an installed game keeps it where the
/// install put it, at the same distance from the program wherever the prefix was moved.
fs::path ContentOf(const fs::path& program) {
    const fs::path built = program.parent_path().parent_path() / "content";
    if (fs::is_directory(built)) return built;
    return (program.parent_path() / QUAYSIDE_INSTALLED_CONTENT).lexically_normal();
}

struct Folders {
    fs::path content = ContentOf(fs::read_symlink("/proc/self/exe"));
    fs::path data = XdgFolder("XDG_DATA_HOME", ".local/share");
    fs::path config = XdgFolder("XDG_CONFIG_HOME", ".config");
};

Folders& TheFolders() {
    static Folders folders;
    return folders;
}

}  // namespace

const fs::path& Paths::Content() {
    return TheFolders().content;
}

const fs::path& Paths::Data() {
    return TheFolders().data;
}

const fs::path& Paths::Config() {
    return TheFolders().config;
}

void Paths::SetContent(fs::path folder) {
    TheFolders().content = std::move(folder);
}

void Paths::SetData(fs::path folder) {
    TheFolders().data = std::move(folder);
}

void Paths::SetConfig(fs::path folder) {
    TheFolders().config = std::move(folder);
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = fs::temp_directory_path() / "quayside-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    m_path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}
