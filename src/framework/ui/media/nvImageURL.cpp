#include "framework/ui/media/nvImageURL.h"

#include <chrono>
#include <iomanip>
#include <map>
#include <sstream>

#include "engine/core/Crypto.h"
#include "engine/core/DateTime.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/io/Paths.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Image.h"

namespace {

constexpr float kTimeoutSeconds = 10;
constexpr std::size_t kLargestDownload = 8 << 20;
constexpr int kNotModified = 304;

struct SeenPictures : StageSystem {
    std::map<std::filesystem::path, SpritePtr> m_dicCache;
};

// A cached file's own time holds the server's Last-Modified.

std::string ModifiedDate(const std::filesystem::path& file) {
    std::error_code missing;
    const auto time = std::filesystem::last_write_time(file, missing);
    const DateTime date =
        missing ? DateTime(1601, 1, 1)
                : DateTime::FromEpochSeconds(
                      std::chrono::duration<double>(std::chrono::file_clock::to_sys(time).time_since_epoch()).count());
    return date.ToString("ddd, dd MMM yyyy HH:mm:ss 'GMT'");
}

/// With no readable date the copy counts as very old, so that it is fetched again.
void SetModifiedDate(const std::filesystem::path& file, const std::string& lastModified) {
    std::tm parts{};
    std::istringstream text(lastModified);
    text.imbue(std::locale::classic());
    text >> std::get_time(&parts, "%a, %d %b %Y %H:%M:%S");
    const bool readable = text && parts.tm_year >= 70 && parts.tm_year < 300;
    const auto time = std::chrono::system_clock::from_time_t(readable ? timegm(&parts) : 0);
    std::error_code ignored;
    std::filesystem::last_write_time(file, std::chrono::file_clock::from_sys(time), ignored);
}

}  // namespace

REGISTER_COMPONENT(nvImageURL, Component);

void nvImageURL::Describe(Schema<nvImageURL>& schema) {
    schema.Optional("m_image", &nvImageURL::m_image).Field("URL", &nvImageURL::URL);
}

std::filesystem::path nvImageURL::getStoragePath(const std::string& sFileName) {
    return Paths::Data() / "__ImageCache" / sFileName;
}

std::filesystem::path nvImageURL::getCacheFile(const std::string& sURL) {
    return getStoragePath(Crypto::Sha256Hex(sURL));
}

SpritePtr nvImageURL::newSprite(std::string_view byteData) {
    const std::optional<Picture> picture = Picture::Decode(byteData);
    return picture ? Sprite::Create(Texture::FromPicture(*picture), {0, 0}) : nullptr;
}

void nvImageURL::Start() {
    if (!URL.empty()) Get(URL);
}

void nvImageURL::Get(const std::string& sURL, Callback onRecv, std::any obj) {
    if (!ActiveInHierarchy()) return;
    if (!m_image) m_image = GetComponent<Image>();

    const auto& seen = Stage::System<SeenPictures>().m_dicCache;
    if (const auto found = seen.find(getCacheFile(sURL)); found != seen.end() && m_image) {
        m_image->SetSprite(found->second);
    }
    StartRoutine(_getHTTP(sURL, std::move(onRecv), std::move(obj)));
}

Routine nvImageURL::_getHTTP(std::string sURL, Callback onRecv, std::any obj) {
    HttpRequest request = HttpRequest::Get(sURL, kTimeoutSeconds);
    request.MaxResponseSize = kLargestDownload;
    request.Headers.emplace_back("If-Modified-Since", ModifiedDate(getCacheFile(sURL)));
    const HttpResponse reply = co_await Http::Send(std::move(request));

    const SpritePtr sprite = OnRecvImageDownload(sURL, reply);
    if (sprite) {
        if (m_image) m_image->SetSprite(sprite);
        Stage::System<SeenPictures>().m_dicCache[getCacheFile(sURL)] = sprite;
    }
    if (onRecv) onRecv(obj, sprite);
}

SpritePtr nvImageURL::OnRecvImageDownload(const std::string& sURL, const HttpResponse& reply) {
    const std::filesystem::path file = getCacheFile(sURL);
    const std::string lastModified = reply.Header("Last-Modified");
    if (!reply.Ok() && !lastModified.empty()) return nullptr;

    // Decoded before it is stored, so that a page of text in place of the picture does not replace a good copy.
    if (const SpritePtr fresh = reply.Ok() && reply.Status != kNotModified ? newSprite(reply.Body) : nullptr) {
        if (Files::Write(file, reply.Body)) SetModifiedDate(file, lastModified);
        return fresh;
    }
    const SpritePtr kept = newSprite(Files::Read(file).value_or(""));
    if (!kept) Files::Delete(file);  // Its date would have the server answer "not modified" for ever.
    return kept;
}
