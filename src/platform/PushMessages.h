#pragma once

#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"

struct PushMessage {
    struct Notice {
        std::string Title, Body;
    };

    OrderedMap<std::string, std::string> Data;
    std::optional<Notice> Notification;
    std::string From, MessageId, MessageType;
};

/// The push-message SDK. Its events come on the main thread, and none before `Listen`.
class PushMessages {
public:
    virtual ~PushMessages() = default;

    virtual void Listen() = 0;

    Event<const std::string&> OnTokenReceived;
    Event<const PushMessage&> OnMessageReceived;
};
