#include <sys/stat.h>
#include <utime.h>

#include <algorithm>
#include <ctime>

#include "engine/core/Codecs.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/io/Paths.h"
#include "framework/foundation/codecs/nvZip.h"
#include "framework/services/language/nvLangMng.h"

namespace {

constexpr std::string_view kScrambledMagic = "NVL\x01";
constexpr std::string_view kPlainMark = "#\n";
constexpr const char* kListName = "LangList";
constexpr int kNotModified = 304;

/// When the file was last changed, as HTTP writes dates; empty when there is no such file.
std::string ModifiedAt(const std::filesystem::path& file) {
    struct stat status{};
    if (stat(file.c_str(), &status) != 0) return {};
    return DateTime::FromEpochSeconds(double(status.st_mtime)).ToString("ddd, dd MMM yyyy HH:mm:ss 'GMT'");
}

bool SetModifiedAt(const std::filesystem::path& file, const std::string& httpDate) {
    std::tm fields{};
    if (!strptime(httpDate.c_str(), "%a, %d %b %Y %H:%M:%S", &fields)) return false;
    const utimbuf times{timegm(&fields), timegm(&fields)};
    return utime(file.c_str(), &times) == 0;
}

}  // namespace

// Names are escaped because they come from the saved preferences, and must not lead out of their folder.

std::filesystem::path nvLangMng::PackagedPath(const std::string& name) const {
    return Paths::Content() / (SaveFolder + Codecs::UrlEscape(name) + ".txt");
}

std::filesystem::path nvLangMng::CopyPath(const std::string& name) const {
    return Paths::Data() / ("Language" + TestVer + Codecs::UrlEscape(name));
}

std::string nvLangMng::LanguageUrl(const std::string& name) const {
    return Format("{0}/__game/{1}/language/{2}.txt", ServerUrl, AppID, Codecs::UrlEscape(name));
}

std::string nvLangMng::resLoadFile(const std::string& name) const {
    const std::string bytes = Files::Read(PackagedPath(name)).value_or("");
    if (bytes.empty()) return {};
    if (bytes.starts_with('#')) return bytes.substr(bytes.starts_with(kPlainMark) ? 2 : 1);
    if (!bytes.starts_with(kScrambledMagic) || bytes == kScrambledMagic) {
        Log::Warning("[nvLangMng] unknown language file format: {}", name);
        return {};
    }
    std::string text = nvZip::Decrypt(bytes.substr(kScrambledMagic.size()));
    if (text.empty())
        Log::Warning("[nvLangMng] the language file cannot be deciphered: {} - the data is damaged", name);
    return text;
}

bool nvLangMng::IsText(std::string_view name) {
    if (!m_listedLanguages) {
        m_listedLanguages =
            Strings::SplitAny(Files::Read(PackagedPath(kListName)).value_or(""), ",\r\n", Strings::Empties::Drop);
    }
    return !name.starts_with('#') && std::ranges::count(*m_listedLanguages, name) > 0;
}

void nvLangMng::loadLanguage(const std::string& name, bool update) {
    const std::string copy = TestMode ? Files::Read(CopyPath(name)).value_or("") : "";
    if (!TestMode || !update) {
        parseLanguage(name, copy);
        OnChangeFont();
        notifyLanguageChanged();
    }
    if (!TestMode) return;
    RivetkitHTTP(LanguageUrl(name), name, copy.empty() ? "" : ModifiedAt(CopyPath(name)),
                 std::bind_front(&nvLangMng::onRecvDownloadLanguage, this));
}

void nvLangMng::GetHTTP(const std::string& action, std::string tag, Reply reply) {
    RivetkitHTTP(ServerUrl + action, std::move(tag), {}, std::move(reply));
}

void nvLangMng::RivetkitHTTP(const std::string& url, std::string tag, const std::string& ifModifiedSince, Reply reply) {
    HttpRequest request = HttpRequest::Get(url);
    if (!ifModifiedSince.empty()) request.Headers.emplace_back("If-Modified-Since", ifModifiedSince);
    Http::Send(std::move(request), this,
               [tag = std::move(tag), reply = std::move(reply)](const HttpResponse& response) {
                   const bool fresh = response.Ok() && response.Status != kNotModified;
                   reply(fresh ? Strings::Trim(response.Body) : "", tag, response.Header("Last-Modified"));
               });
}

void nvLangMng::onRecvDownloadLanguage(const std::string& text, const std::string& name,
                                       const std::string& lastModified) {
    const bool current = name == m_sLanguage;
    const bool usable = Strings::Contains(text, '=');
    if (usable && Files::Write(CopyPath(name), std::string(kPlainMark) + text))
        SetModifiedAt(CopyPath(name), lastModified);
    if (usable && (current || name == "English")) {
        parseLanguage(name, text);
        notifyLanguageChanged();
    }
    if (current && m_callbackRefreshFunc) std::exchange(m_callbackRefreshFunc, nullptr)(usable ? "ok" : "fail");
}

void nvLangMng::DownloadLanguages(std::vector<std::string> names, std::function<void()> done) {
    names.emplace_back(kListName);
    m_onDownloadLanguageOk = std::move(done);
    m_bDownloadFailed = false;
    m_nRefDownload += int(names.size());
    const Reply store = [this](const std::string& text, const std::string& name, const std::string& lastModified) {
        if (text.empty() || !WritePackaged(text, name, lastModified)) m_bDownloadFailed = true;
        if (--m_nRefDownload == 0 && !m_bDownloadFailed && m_onDownloadLanguageOk) m_onDownloadLanguageOk();
    };
    for (const std::string& name : names) RivetkitHTTP(LanguageUrl(name), name, {}, store);
}

bool nvLangMng::WritePackaged(const std::string& text, const std::string& name, const std::string& lastModified) {
    m_listedLanguages.reset();
    const std::string bytes = Encrypt && name != kListName ? std::string(kScrambledMagic) + nvZip::EncryptBytes(text)
                                                           : std::string(kPlainMark) + text;
    return Files::Write(PackagedPath(name), bytes) && SetModifiedAt(PackagedPath(name), lastModified);
}
