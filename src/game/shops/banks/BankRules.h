#pragma once

#include <cstdint>
#include <functional>
#include <string>

class nvEncryptDictionary;
struct BankRow;

/// The calendar of a bank, on its saved dictionary: a cycle of five days opens on the row's weekday, the bank fills as
/// orders are served, and a buy window counts down once it is full. The piggy bank and the copy bank keep the same keys
/// but the one that holds the amount.
class BankBook {
public:
    static constexpr int64_t kCycleSeconds = 5 * 24 * 3600;

    struct Rules {
        /// "Diamond" or "Copy".
        std::string amountKey;
        /// The server log of a chain that ran past its last row; the same followed by "3" for a stale buy window.
        std::string logTag;
        /// The row of a step, from 1, or null.
        std::function<const BankRow*(int step)> row;
        std::function<void(const std::string& tag, const std::string& text)> log;
    };

    /// What a check found.
    struct Check {
        const BankRow* row = nullptr;
        /// The bank shows and takes its amounts.
        bool active = false;
        /// It opened a new step, for which the popup was not yet shown.
        bool offer = false;
    };

    BankBook(nvEncryptDictionary& save, Rules rules) : m_save(save), m_rules(std::move(rules)) {}

    /// Starts, keeps or ends the cycle by the calendar. `weekday` is 0 on Sunday.
    Check Evaluate(int level, bool payer, int64_t now, int weekday);
    /// Adds what a served order brought. True when the bank has just become full, which opens its buy window.
    bool Deposit(const BankRow& row, int amount, int64_t now);

    int Step() const;
    int Amount() const;
    bool IsFull(const BankRow& row) const;
    /// Marks the step as offered; false if it already was.
    bool MarkOffered();
    /// True once after the bank has become full.
    bool TakeFullPopup();
    /// The end of the buy window.
    int64_t BuyEnd() const;

private:
    void Forget();

    nvEncryptDictionary& m_save;
    Rules m_rules;
};

/// The diamonds that a served order banks, by the levels of its first two pieces (0 for none): each piece counts twice
/// as much as one a level below, and at least 1.
int PigBankDiamonds(float perLevel, int level1, int level2);
/// How many icons fly: `perLevel` for each level of the two pieces, and at least one.
int BankIcons(float perLevel, int level1, int level2);
