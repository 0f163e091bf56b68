#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Json.h"

/// One message of a chat with a character, as the service's replies carry it and as the history keeps it.
struct nvAIChatMessageData {
    nvAIChatMessageData() = default;
    /// Stamps the message with the current local time, and the picture with the same when there is an address.
    nvAIChatMessageData(std::string role, std::string content, std::string imageUrl, int index = -1);

    std::string role;
    std::string content;
    std::string image_url;
    std::string local_image_path;
    int64_t image_created_timestamp = 0;
    std::string image_prompt;
    int64_t message_timestamp = 0;
    float measured_cell_height = -1;
    bool isWaitingMessage = false;
    bool isImageWaitingMessage = false;
    int messageIndex = -1;
    bool isNewMessage = false;

    Json ToJson() const;
    /// Missing fields keep their defaults; fields it does not know are ignored.
    static nvAIChatMessageData FromJson(const Json& json);

    bool HasImage() const { return !image_url.empty() || !local_image_path.empty(); }
    /// A picture from the service lasts a day.
    bool IsImageExpired() const;
    /// The local copy when it exists, else the address while the picture has not expired; empty otherwise.
    std::string GetImageSource() const;
};
