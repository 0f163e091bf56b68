#pragma once

#include <cstdint>
#include <string>

#include "engine/core/DateTime.h"

struct CShopUpgrade;

/// One of a floor's upgrades, such as "energy": its row in the table and the level that the player has bought.
struct FloorUpgrade {
    /// All zero for a code that the table lacks.
    const CShopUpgrade& Row() const;
    int Level() const;
    void SetLevel(int level) const;
    bool IsPeriod() const;
    /// Seconds for a period, else an amount.
    int ValueAt(int level) const;
    int Value() const { return ValueAt(Level()); }

    std::string Floor, Code;
};

/// The energy or the gold that a floor makes over time. It holds no state of its own: the store has the start of the
/// period, and the end follows from the upgrades, so it always answers for the present.
class TimedReward {
public:
    /// One that is never ready.
    TimedReward() = default;
    static TimedReward Energy(const std::string& floor);
    static TimedReward Gold(const std::string& floor);

    const std::string& Floor() const { return m_period.Floor; }
    int Amount() const { return m_amount.Value(); }
    bool IsReady() const;
    /// Whole seconds, never below 0.
    int64_t Remaining(DateTime now) const { return At(now).remaining; }
    /// From 0 to 1.
    float Progress(DateTime now) const { return At(now).progress; }
    struct Ripeness {
        int64_t remaining = 0;
        float progress = 0;
    };
    /// Both of them, from one reading of the store.
    Ripeness At(DateTime now) const;
    /// Begins the next period, and gives the amount that the caller must grant.
    int Collect() const;

private:
    int64_t End() const;

    FloorUpgrade m_period, m_amount;
    std::string m_startKey;
    int m_logCode = 0;
};
