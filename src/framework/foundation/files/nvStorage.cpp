#include "framework/foundation/files/nvStorage.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "framework/foundation/codecs/SavedText.h"
#include "framework/foundation/codecs/nvBase64.h"

namespace fs = std::filesystem;

namespace nvStorage {

fs::path PathInside(const fs::path& folder, std::string_view name) {
    const fs::path relative = fs::path(name).relative_path();
    if (std::none_of(relative.begin(), relative.end(), [](const fs::path& part) { return part == ".."; })) {
        return folder / relative;
    }
    Log::Warning("[nvStorage] Refused the name {}, which leads out of its folder", name);
    return {};
}

fs::path GetPath(std::string_view name) {
    return PathInside(Paths::Data(), name);
}
bool MakeDir(std::string_view name) {
    return Files::CreateFolder(GetPath(name));
}
std::optional<std::string> LoadBinary(std::string_view name) {
    return Files::Read(GetPath(name));
}

bool SaveBinary(std::string_view name, std::string_view bytes) {
    const fs::path file = GetPath(name);
    return !file.empty() && Files::Write(file, bytes);
}

bool SaveEnc(std::string_view name, std::string_view text) {
    return SaveFile(name, nvBase64::EncodeCrypt(text));
}

bool SaveJSON(std::string_view name, const Json& json) {
    // A text is taken to be JSON already.
    return SaveEnc(name, json.IsString() ? json.AsString() : json.ToString());
}

Json LoadJSON(std::string_view name) {
    const std::string encoded = LoadFile(name).value_or("");
    const std::string text = nvBase64::DecodeCrypt(encoded);
    if (text.empty() && !encoded.empty()) Log::Warning("[nvStorage] {} is damaged, and reads as empty", name);
    return SavedText::ReadJson(text, Json(), name);
}

std::optional<std::string> ResLoadFile(std::string_view name) {
    return Files::Read(PathInside(Paths::Content() / "resources", std::string(name) + ".txt"));
}

std::optional<std::string> ResDesFile(std::string_view name) {
    const std::optional<std::string> text = ResLoadFile(name);
    return text ? nvBase64::DecodeCrypt(*text) : text;
}

Json ResLoadJSON(std::string_view name) {
    return SavedText::ReadJson(ResLoadFile(name).value_or(""), Json::Object(), name);
}
Json ResDesJSON(std::string_view name) {
    return SavedText::ReadJson(ResDesFile(name).value_or(""), Json::Object(), name);
}

}  // namespace nvStorage

void nvFile::CopyDirectory(const fs::path& from, const fs::path& to, bool overwrite) {
    using enum fs::copy_options;
    fs::create_directories(to);
    fs::copy(from, to, recursive | (overwrite ? overwrite_existing : skip_existing));
}

void nvFile::DeleteFiles(const fs::path& path) {
    fs::remove_all(path);
}
