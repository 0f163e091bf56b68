#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "game/chat/nvAIChatMessageData.h"

/// The records of the chat service's three requests: a session token, a chat completion and a picture.
namespace AIChatProtocol {

inline constexpr const char* kGameId = "quayside";

struct TokenResponse {
    std::string token;
    int expiresIn = 0;
    std::string refreshToken;
};

struct APIMessageData {
    std::string role;
    std::string content;
};

struct ImageGenerationResponse {
    bool success = false;
    std::string image_url;
    std::string message;
    std::string provider;
};

std::string TokenRequest(std::string_view deviceId, std::string_view version, int64_t unixSeconds);
/// Nothing for a body that is not a token reply.
std::optional<TokenResponse> ReadTokenResponse(std::string_view body, std::string* error = nullptr);

std::string ChatCompletionRequest(const std::vector<APIMessageData>& messages, int maxTokens, float temperature);
/// The first choice's message when it has a text or a picture; nothing otherwise. Throws std::runtime_error for a body
/// that is not JSON.
std::optional<nvAIChatMessageData> ReadChatResponse(std::string_view body);

std::string ImageGenerationRequest(std::string_view contextMessage, std::string_view characterName,
                                   std::string_view characterDescription);
/// A body that is not JSON reads as a failure.
ImageGenerationResponse ReadImageResponse(std::string_view body);

/// "/chat" at the end becomes "/generate-image"; otherwise that is appended.
std::string ImageAddress(std::string_view chatUrl);
std::string RemoveHtmlTags(std::string_view text);

/// https, or http to this machine (the local server).
bool IsServiceAddress(std::string_view url);
/// A picture may come from http or https, nowhere else.
bool IsPictureAddress(std::string_view url);

}  // namespace AIChatProtocol
