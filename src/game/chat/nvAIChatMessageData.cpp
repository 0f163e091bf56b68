#include "game/chat/nvAIChatMessageData.h"

#include <filesystem>

#include "framework/foundation/time/nvDateTime.h"

namespace {
constexpr int64_t kImageLifeSeconds = 86'400;
}

nvAIChatMessageData::nvAIChatMessageData(std::string role, std::string content, std::string imageUrl, int index)
    : role(std::move(role)), content(std::move(content)), image_url(std::move(imageUrl)), messageIndex(index) {
    message_timestamp = nvDateTime::GetUnixTimestamp();
    if (!image_url.empty()) image_created_timestamp = message_timestamp;
}

Json nvAIChatMessageData::ToJson() const {
    return Json::Object({{"role", role},
                         {"content", content},
                         {"image_url", image_url},
                         {"local_image_path", local_image_path},
                         {"image_created_timestamp", image_created_timestamp},
                         {"image_prompt", image_prompt},
                         {"message_timestamp", message_timestamp},
                         {"measured_cell_height", measured_cell_height},
                         {"isWaitingMessage", isWaitingMessage},
                         {"isImageWaitingMessage", isImageWaitingMessage},
                         {"messageIndex", messageIndex},
                         {"isNewMessage", isNewMessage}});
}

nvAIChatMessageData nvAIChatMessageData::FromJson(const Json& json) {
    nvAIChatMessageData message;
    message.role = json["role"].AsString();
    message.content = json["content"].AsString();
    message.image_url = json["image_url"].AsString();
    message.local_image_path = json["local_image_path"].AsString();
    message.image_created_timestamp = json["image_created_timestamp"].AsLong();
    message.image_prompt = json["image_prompt"].AsString();
    message.message_timestamp = json["message_timestamp"].AsLong();
    message.measured_cell_height = json["measured_cell_height"].AsFloat(-1);
    message.isWaitingMessage = json["isWaitingMessage"].AsBool();
    message.isImageWaitingMessage = json["isImageWaitingMessage"].AsBool();
    message.messageIndex = json["messageIndex"].AsInt(-1);
    message.isNewMessage = json["isNewMessage"].AsBool();
    return message;
}

bool nvAIChatMessageData::IsImageExpired() const {
    if (image_url.empty()) return false;
    // Both stamps are local seconds, so the device's offset from UTC plays no part in the age.
    return nvDateTime::GetUnixTimestamp() - image_created_timestamp >= kImageLifeSeconds;
}

std::string nvAIChatMessageData::GetImageSource() const {
    std::error_code failure;
    if (!local_image_path.empty() && std::filesystem::exists(local_image_path, failure)) return local_image_path;
    if (IsImageExpired()) return {};
    return image_url;
}
