#include <chrono>

#include "backend/Services.h"
#include "engine/core/Strings.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "engine/io/SystemClock.h"

namespace backend {
namespace {

constexpr int kChanged = 200, kUnchanged = 304;

Reply ServeDocument(const Request& request, const char* name) {
    CheckGame(request.Query);
    return {PackagedDocument(request, name).ToString()};
}

Reply ServeFile(const Request& request, const std::filesystem::path& file) {
    std::error_code failure;
    const auto written = std::chrono::file_clock::to_sys(std::filesystem::last_write_time(file, failure));
    auto text = Files::Read(file);
    if (failure || !text) throw Refusal(kNotFound, "no such text");

    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(written.time_since_epoch()).count();
    std::string modified = DateTime::FromEpochSeconds(seconds).ToString("ddd, dd MMM yyyy HH:mm:ss 'GMT'");
    if (modified == request.IfModifiedSince) return {.Status = kUnchanged};
    return {.Body = std::move(*text), .LastModified = std::move(modified)};
}

/// The legal texts have one home, the game's own words.
Reply ServeEnglishText(const Request& request, const std::string& key) {
    for (const std::string& line :
         Strings::Split(Files::Read(request.Content / "Language/English.txt").value_or(""), '\n')) {
        if (line.starts_with(key + "=")) return {Strings::Replace(line.substr(key.size() + 1), "\\n", "\n")};
    }
    throw Refusal(kNotFound, "no such text");
}

}  // namespace

Reply ServeConfiguration(const Request& request) {
    const Wire::Fields fields = TransportFields(request.Query);
    if (fields.Get("action") == "time") return TransportReply(Json::Object({{"result", kChanged}, {"stime", Now()}}));

    if (Required(fields, "cfg") != Settings::GetString("server.appId") + "_" + Settings::GetString("server.configId")) {
        throw Refusal(kNotFound, "no such configuration");
    }
    const int64_t known = RequiredNumber(fields, "cfgver");
    const Json current = PackagedDocument(request, "Rivet");
    if (current.Count() == 0) throw Refusal(kNotFound, "this server has no configuration");

    const bool unchanged = known != 0 && known == current["cfgver"].AsLong();
    Json reply = unchanged ? Json::Object() : current;
    reply.Set("result", unchanged ? kUnchanged : kChanged);
    reply.Set("upt", current["upt"].AsInt());
    reply.Set("stime", Now());
    return TransportReply(reply);
}

Reply ServeUserConfiguration(const Request& request) {
    return ServeDocument(request, "RivetUConfig");
}

Reply ServeTables(const Request& request) {
    return ServeDocument(request, "RivetArray");
}

Reply ServeDraws(const Request& request) {
    return ServeDocument(request, "RivetProbability");
}

Reply ServeTime(const Request&) {
    return {Json::Object({{"utc_datetime", SystemClock::TrueUtcNow().ToString("yyyy-MM-dd'T'HH:mm:ss.fff'Z'")}})
                .ToString()};
}

Reply ServeEeaCheck(const Request&) {
    return {Json::Object({{"eea", Settings::GetBool("server.playersAreInEea")}}).ToString()};
}

Reply ServeLanguage(const Request& request) {
    const std::string folder = "/rivetkit/__game/" + Settings::GetString("server.appId") + "/language/";
    for (const auto& file : Files::List(request.Content / "Language", ".txt")) {
        if (request.Path == folder + file.filename().string()) return ServeFile(request, file);
    }
    throw Refusal(kNotFound, "no such language");
}

Reply ServeTerms(const Request& request) {
    return ServeEnglishText(request, "TERMS_TEXT");
}

Reply ServePrivacyPolicy(const Request& request) {
    return ServeEnglishText(request, "PRIVACY_TEXT");
}

}  // namespace backend
