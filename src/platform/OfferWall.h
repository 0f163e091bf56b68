#pragma once

#include <string>

#include "engine/core/Event.h"

/// The offer walls' SDKs. A wall is known by its name ("tapjoy", "fairbid"); the player earns a virtual currency
/// there, which the game asks for and spends, crediting what it spent.
class OfferWall {
public:
    virtual ~OfferWall() = default;

    /// Answers with exactly one of `OnConnectSuccess` and `OnConnectFailed`.
    virtual void Connect(const std::string& sdkKey) = 0;

    /// Shows a wall's placement over the game: `OnShown`, then `OnDismissed` when the player leaves it; or
    /// `OnShowFailed` with a reason.
    virtual void Show(const std::string& wall, const std::string& placement) = 0;
    /// Answers with `OnBalance` (wall, currency, balance) or `OnBalanceFailed` (wall, reason).
    virtual void QueryBalance(const std::string& wall, const std::string& currency) = 0;
    /// Takes an amount off the balance; answers `OnSpent` (wall, spend id, done). A spend is made once for its id:
    /// asked again with the same id it answers as the first time, so a spend whose answer was lost can be asked again.
    virtual void Spend(const std::string& wall, const std::string& currency, int amount,
                       const std::string& spendId) = 0;

    Event<> OnConnectSuccess;
    /// With a code and a message.
    Event<int, const std::string&> OnConnectFailed, OnConnectWarning;
    Event<const std::string&> OnShown, OnDismissed;
    Event<const std::string&, const std::string&> OnShowFailed, OnBalanceFailed;
    Event<const std::string&, const std::string&, int> OnBalance;
    Event<const std::string&, const std::string&, bool> OnSpent;
};
