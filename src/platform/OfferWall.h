#pragma once

#include <string>

#include "engine/core/Event.h"

/// The offer-wall SDK's connection.
class OfferWall {
public:
    virtual ~OfferWall() = default;

    /// Answers with exactly one of `OnConnectSuccess` and `OnConnectFailed`.
    virtual void Connect(const std::string& sdkKey) = 0;

    Event<> OnConnectSuccess;
    /// With a code and a message.
    Event<int, const std::string&> OnConnectFailed, OnConnectWarning;
};
