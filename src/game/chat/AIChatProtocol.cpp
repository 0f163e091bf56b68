#include "game/chat/AIChatProtocol.h"

#include <stdexcept>

#include "engine/core/Regex.h"
#include "engine/core/Strings.h"

namespace AIChatProtocol {

std::string TokenRequest(std::string_view deviceId, std::string_view version, int64_t unixSeconds) {
    return Json::Object({{"gameId", kGameId}, {"deviceId", deviceId}, {"version", version}, {"timestamp", unixSeconds}})
        .ToString();
}

std::optional<TokenResponse> ReadTokenResponse(std::string_view body, std::string* error) {
    const auto json = Json::TryParse(body, error);
    if (!json || !json->IsObject()) {
        if (error && error->empty()) *error = "not an object";
        return std::nullopt;
    }
    return TokenResponse{(*json)["token"].AsString(), (*json)["expiresIn"].AsInt(), (*json)["refreshToken"].AsString()};
}

std::string ChatCompletionRequest(const std::vector<APIMessageData>& messages, int maxTokens, float temperature) {
    Json list = Json::Array();
    for (const auto& message : messages) list.Add(Json::Object({{"role", message.role}, {"content", message.content}}));
    return Json::Object({{"messages", std::move(list)}, {"max_tokens", maxTokens}, {"temperature", temperature}})
        .ToString();
}

std::optional<nvAIChatMessageData> ReadChatResponse(std::string_view body) {
    std::string error;
    const auto json = Json::TryParse(body, &error);
    if (!json) throw std::runtime_error(error);
    const Json& choices = (*json)["choices"];
    if (!choices.IsArray() || choices.Count() == 0) return std::nullopt;
    const Json& message = choices[0]["message"];
    std::string content = message["content"].AsString(), image = message["image_url"].AsString();
    if (content.empty() && image.empty()) return std::nullopt;
    return nvAIChatMessageData("assistant", std::move(content), std::move(image));
}

std::string ImageGenerationRequest(std::string_view contextMessage, std::string_view characterName,
                                   std::string_view characterDescription) {
    return Json::Object({{"context_message", contextMessage},
                         {"character_name", characterName},
                         {"character_description", RemoveHtmlTags(characterDescription)},
                         {"request_type", "context_image"}})
        .ToString();
}

ImageGenerationResponse ReadImageResponse(std::string_view body) {
    const auto json = Json::TryParse(body);
    if (!json || !json->IsObject()) return {.message = "unreadable reply"};
    return {(*json)["success"].AsBool(), (*json)["image_url"].AsString(), (*json)["message"].AsString(),
            (*json)["provider"].AsString()};
}

std::string ImageAddress(std::string_view chatUrl) {
    if (chatUrl.ends_with("/chat")) return std::string(chatUrl.substr(0, chatUrl.size() - 5)) + "/generate-image";
    if (chatUrl.ends_with("/")) return std::string(chatUrl) + "generate-image";
    return std::string(chatUrl) + "/generate-image";
}

std::string RemoveHtmlTags(std::string_view text) {
    if (text.empty()) return {};
    static const Regex tags("<[^>]+>");
    return tags.Replace(text, "");
}

namespace {

/// The host of an address, in lower case, without user, port or brackets.
std::string HostOf(std::string_view url, size_t schemeLength) {
    std::string_view rest = url.substr(schemeLength);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    if (rest.starts_with('[')) return Strings::ToLower(rest.substr(1, rest.find(']') - 1));
    return Strings::ToLower(rest.substr(0, rest.find(':')));
}

}  // namespace

bool IsServiceAddress(std::string_view url) {
    if (url.starts_with("https://")) return HostOf(url, 8).size() > 0;
    if (!url.starts_with("http://")) return false;
    const std::string host = HostOf(url, 7);
    return host == "127.0.0.1" || host == "localhost" || host == "::1";
}

bool IsPictureAddress(std::string_view url) {
    const std::string lower = Strings::ToLower(url.substr(0, 8));
    if (lower.starts_with("https://")) return HostOf(url, 8).size() > 0;
    return lower.starts_with("http://") && HostOf(url, 7).size() > 0;
}

}  // namespace AIChatProtocol
