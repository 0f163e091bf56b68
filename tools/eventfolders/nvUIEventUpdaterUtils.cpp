#include "eventfolders/nvUIEventUpdaterUtils.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "engine/io/Files.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHidden = "__";

std::set<std::string> NamesIn(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        names.insert(it->path().filename().string());
    }
    return names;
}

bool IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool IsFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::optional<fs::file_time_type> WriteTime(const fs::path& path) {
    std::error_code error;
    const fs::file_time_type time = fs::last_write_time(path, error);
    if (error) return std::nullopt;
    return time;
}

std::optional<std::string> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

/// The text as an editor shows it: no byte-order mark, and LF for CRLF. Nothing for bytes that are not UTF-8.
std::optional<std::string> NormalisedText(std::string bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
    if (!Strings::IsValidUtf8(bytes)) return std::nullopt;
    return Strings::Replace(bytes, "\r\n", "\n");
}

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

std::set<std::string> nvUIEventUpdaterUtils::GetComparisonNames(const fs::path& pathA, const fs::path& pathB) {
    const std::set<std::string> inA = NamesIn(pathA), inB = NamesIn(pathB);
    std::set<std::string> names;
    const auto take = [&names](const std::set<std::string>& side, const std::set<std::string>& other) {
        for (const std::string& name : side) {
            if (!name.starts_with(kHidden) && !other.contains(std::string(kHidden) + name)) names.insert(name);
        }
    };
    take(inA, inB);
    take(inB, inA);
    return names;
}

int nvUIEventUpdaterUtils::CountEntries(const fs::path& pathA, const fs::path& pathB) {
    int count = 0;
    for (const std::string& name : GetComparisonNames(pathA, pathB)) {
        const fs::path a = pathA / name, b = pathB / name;
        if (IsFolder(a) || IsFolder(b)) {
            count += CountEntries(a, b);
        } else if (IsFile(a) && IsFile(b)) {
            count += WriteTime(a) != WriteTime(b);
        } else {
            ++count;
        }
    }
    return count;
}

std::shared_ptr<nvUpdateNode> nvUIEventUpdaterUtils::BuildTree(const fs::path& pathA, const fs::path& pathB,
                                                               const Progress& progress, bool bIcon) {
    auto root = std::make_shared<nvUpdateNode>();
    root->name = "Root";
    root->pathA = pathA;
    root->pathB = pathB;
    root->isFolder = true;
    compareFolder(*root, pathA, pathB, progress, bIcon);
    return root;
}

void nvUIEventUpdaterUtils::compareFolder(nvUpdateNode& parent, const fs::path& pathA, const fs::path& pathB,
                                          const Progress& progress, bool bIcon) {
    for (const std::string& name : GetComparisonNames(pathA, pathB)) {
        auto node = std::make_shared<nvUpdateNode>();
        node->name = name;
        node->pathA = pathA / name;
        node->pathB = pathB / name;
        node->isFolder = IsFolder(node->pathA) || IsFolder(node->pathB);
        if (node->isFolder) {
            compareFolder(*node, node->pathA, node->pathB, progress, bIcon);
            if (!node->children.empty()) parent.children.push_back(node);
            continue;
        }
        const bool inA = IsFile(node->pathA), inB = IsFile(node->pathB);
        if (inA && !inB) {
            node->status = "New";
        } else if (inB && !inA) {
            node->status = "Deleted";
        } else {
            const auto timeA = WriteTime(node->pathA), timeB = WriteTime(node->pathB);
            if (timeA == timeB) continue;
            if (FileEquals(node->pathA, node->pathB)) {
                // The same contents: the target takes the source's time, so that the next comparison skips it.
                std::error_code ignored;
                if (timeA) fs::last_write_time(node->pathB, *timeA, ignored);
            } else {
                node->status = "Modified";
                node->timeA = timeA.value_or(fs::file_time_type{});
                node->timeB = timeB.value_or(fs::file_time_type{});
                node->reverse = node->timeB > node->timeA;
            }
        }
        if (progress) progress(*node);
        if (node->status.empty()) continue;
        if (bIcon) node->icon = GetFileIcon(node->pathA);
        parent.children.push_back(node);
    }
}

bool nvUIEventUpdaterUtils::FileEquals(const fs::path& file1, const fs::path& file2) {
    const std::optional<std::string> bytes1 = ReadBytes(file1), bytes2 = ReadBytes(file2);
    if (!bytes1 || !bytes2) return false;
    const std::optional<std::string> text1 = NormalisedText(*bytes1), text2 = NormalisedText(*bytes2);
    if (text1 && text2) return *text1 == *text2;
    return *bytes1 == *bytes2;
}

nvUIEventUpdaterUtils::Counts nvUIEventUpdaterUtils::GetCounts(const nvUpdateNode* node) {
    Counts counts;
    if (!node) return counts;
    for (const auto& child : node->children) {
        if (child->isFolder) {
            const Counts inner = GetCounts(child.get());
            counts.total += inner.total;
            counts.added += inner.added;
            counts.modified += inner.modified;
            counts.deleted += inner.deleted;
            continue;
        }
        if (!child->selected || child->locked || child->status.empty()) continue;
        ++counts.total;
        if (child->status == "New") ++counts.added;
        if (child->status == "Modified") ++counts.modified;
        if (child->status == "Deleted") ++counts.deleted;
    }
    return counts;
}

std::string nvUIEventUpdaterUtils::GetLockKey(std::string folderB, std::string pathB) {
    std::replace(folderB.begin(), folderB.end(), '\\', '/');
    std::replace(pathB.begin(), pathB.end(), '\\', '/');
    while (folderB.ends_with('/')) folderB.pop_back();
    if (Lowered(pathB).starts_with(Lowered(folderB))) pathB.erase(0, folderB.size());
    while (pathB.starts_with('/')) pathB.erase(0, 1);
    return pathB;
}

std::set<std::string> nvUIEventUpdaterUtils::LoadLocks(const fs::path& folderB) {
    std::set<std::string> locks;
    if (folderB.empty()) return locks;
    const std::optional<std::string> text = Files::Read(folderB / LockFileName);
    if (!text) return locks;
    const std::optional<Json> manifest = Json::TryParse(*text);
    if (!manifest) return locks;
    for (const Json& key : (*manifest)["locked"].Items()) locks.insert(key.AsString());
    return locks;
}

void nvUIEventUpdaterUtils::SaveLocks(const fs::path& folderB, const std::set<std::string>& locks) {
    if (folderB.empty()) return;
    const fs::path file = folderB / LockFileName;
    if (locks.empty()) {
        Files::Delete(file);
        Files::Delete(fs::path(file.string() + ".meta"));
        return;
    }
    Json manifest = Json::Object({{"locked", Json::ArrayOf(locks)}});
    Files::Write(file, manifest.ToString(2));
}

void nvUIEventUpdaterUtils::ApplyLocks(nvUpdateNode& node, const fs::path& folderB,
                                       const std::set<std::string>& locks) {
    for (const auto& child : node.children) {
        if (child->isFolder) {
            ApplyLocks(*child, folderB, locks);
        } else {
            child->locked = locks.contains(GetLockKey(folderB.string(), child->pathB.string()));
        }
    }
}
