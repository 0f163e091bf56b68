#pragma once

#include <string>

#include "engine/core/Event.h"

/// The account-link service's SDK: once started with the player's ids it tells whether this player may link an
/// account, and reports a completed link. Its own screens and traffic are its own.
class AccountLink {
public:
    enum class Status { NotInitialised = 0, Eligible = 1, Linked = 2, NotAvailable = 3, Blocked = 4, Disabled = 5 };
    enum class LogLevel { Verbose = 0, Debug = 1, Info = 2, Warning = 3, Error = 4 };

    struct Config {
        /// Empty when there is none.
        std::string AccountId, AttributionId;
    };

    virtual ~AccountLink() = default;

    /// Starts the SDK; the status follows through `OnStatusChanged`.
    virtual void Initialise(const Config& config) = 0;
    /// `NotInitialised` until the SDK has started.
    virtual Status CurrentStatus() const = 0;

    Event<Status> OnStatusChanged;
    /// With the link's time as text.
    Event<const std::string&> OnLinkCompleted;
    /// With a code and a message.
    Event<int, const std::string&> OnError;
    Event<LogLevel, const std::string&> OnLog;
};
