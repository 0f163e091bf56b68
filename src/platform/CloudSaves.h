#pragma once

#include <functional>
#include <string>

#include "engine/core/DateTime.h"

/// The games service's saved games: named documents in the player's account. Every call answers once, on a later frame.
class CloudSaves {
public:
    struct SignIn {
        bool Succeeded = false;
        std::string UserId;
        std::string DisplayName;
        /// The service's word for a failure.
        std::string Reason;
    };

    struct Version {
        std::string Content;
        /// Of two versions written without sight of each other, the one with the longer played time wins.
        TimeSpan PlayedTime;
        std::string Description;
    };

    enum class Status { Success, OpenFailed, TransferFailed };

    virtual ~CloudSaves() = default;

    virtual void Authenticate(std::function<void(const SignIn&)> done) = 0;
    virtual bool IsAuthenticated() const = 0;
    /// A document that was never saved is empty.
    virtual void Read(std::string name, std::function<void(Status, const std::string& content)> done) = 0;
    virtual void Commit(std::string name, Version version, std::function<void(Status)> done) = 0;
};
