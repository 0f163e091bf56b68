#include "engine/io/Files.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace Files {
namespace {

using File = std::unique_ptr<FILE, decltype(&fclose)>;

bool Put(const fs::path& path, const char* mode, std::string_view bytes, bool durable) {
    if (path.has_parent_path()) CreateFolder(path.parent_path());
    const File file(fopen(path.c_str(), mode), fclose);
    return file && (bytes.empty() || fwrite(bytes.data(), bytes.size(), 1, file.get()) == 1) &&
           fflush(file.get()) == 0 && (!durable || fdatasync(fileno(file.get())) == 0);
}

void ReportFailure(const fs::path& file) {
    const std::string reason = std::strerror(errno);
    Log::Warning("[Files] Cannot write {}: {}", file.string(), reason);
}

}  // namespace

std::optional<std::string> Read(const fs::path& path) {
    const File file(fopen(path.c_str(), "rbe"), fclose);
    if (!file) return std::nullopt;
    std::string bytes;
    char chunk[65536];
    while (const size_t count = fread(chunk, 1, sizeof chunk, file.get())) bytes.append(chunk, count);
    if (ferror(file.get())) return std::nullopt;
    return bytes;
}

bool Write(const fs::path& file, std::string_view bytes) {
    const fs::path temporary = file.string() + "." + std::to_string(gettid()) + ".tmp";
    if (Put(temporary, "wbe", bytes, /*durable=*/true) && rename(temporary.c_str(), file.c_str()) == 0) return true;
    ReportFailure(file);
    Delete(temporary);
    return false;
}

bool Append(const fs::path& file, std::string_view bytes) {
    if (Put(file, "abe", bytes, /*durable=*/false)) return true;
    ReportFailure(file);
    return false;
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

bool Delete(const fs::path& file) {
    std::error_code error;
    fs::remove(file, error);
    return !error;
}

bool DeleteFolder(const fs::path& folder) {
    std::error_code error;
    fs::remove_all(folder, error);
    return !error;
}

bool CreateFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    return !error;
}

std::vector<fs::path> List(const fs::path& folder, std::string_view extension, Depth depth) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, error), end; entry != end; entry.increment(error)) {
        if (depth == Depth::Folder) entry.disable_recursion_pending();
        if (entry->is_regular_file(error) && entry->path().native().ends_with(extension))
            files.push_back(entry->path());
    }
    std::ranges::sort(files);
    return files;
}

bool IsPlainName(std::string_view name) {
    constexpr std::string_view forbidden("/\\\0", 3);
    return !name.empty() && name != "." && name != ".." && name.find_first_of(forbidden) == std::string_view::npos;
}

}  // namespace Files
