#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"

class MoneyPanel;

/// Credits what an offer wall pays, exactly once whenever the process dies. A balance found at the wall is first
/// written to the save as a spend under way, with an id of its own; the wall is then asked to spend it under that id,
/// which it does once however often it is asked; and the diamonds are granted in the same save that ends the spend.
/// A spend still under way at the next check is asked again with its id, so its answer, lost or not, pays once.
class OfferWallCredit {
public:
    struct Where {
        MoneyPanel* money = nullptr;
        Vec2 from;
        /// Gets the log text "diamond0:{amount},".
        std::function<void(const std::string&)> log;
    };

    explicit OfferWallCredit(std::string wall) : m_wall(std::move(wall)) {}

    /// Asks for the balance, or again for a spend under way.
    void Check(const std::string& currency) const;
    void OnBalance(const std::string& wall, const std::string& currency, int balance) const;
    /// True when it ended this wall's spend under way.
    bool OnSpent(const std::string& wall, const std::string& spendId, bool done, const Where& where) const;
    bool IsSpending() const;

private:
    struct Spending {
        std::string id, currency;
        int amount = 0;
    };
    Spending Pending() const;
    void Ask(const Spending& spending) const;
    std::string Key() const { return "offerwall_spend_" + m_wall; }

    std::string m_wall;
};
