#include "game/shops/banks/BankRules.h"

#include <algorithm>
#include <cmath>

#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "game/tables/shops/BankTables.h"

namespace {

int64_t HoursLater(int64_t now, const nvEncrypt& hours) {
    return now + static_cast<int64_t>(hours.AsFloat() * 3600);
}

}  // namespace

int BankBook::Step() const {
    return m_save.GetInt("Step") + 1;
}

int BankBook::Amount() const {
    return m_save.GetInt(m_rules.amountKey);
}

bool BankBook::IsFull(const BankRow& row) const {
    return Amount() >= row.xStep2.AsInt();
}

void BankBook::Forget() {
    m_save.RemoveAll(true);
}

BankBook::Check BankBook::Evaluate(int level, bool payer, int64_t now, int weekday) {
    const int64_t cycleEnd = m_save.GetLong("ETimer");
    if (cycleEnd != 0 && now >= cycleEnd) Forget();

    const int step = Step();
    const BankRow* row = m_rules.row(step);
    if (!row) {
        if (step >= 2 && m_save.GetLong("ETimer") == 0) {
            m_rules.log(m_rules.logTag, std::to_string(step));
            m_save.Update("Step", 0);
        }
        return {};
    }
    if (level < (payer ? row->xIAPLimitLv : row->xLimitLv).AsInt()) return {row};
    if (now < m_save.GetLong("NTimer")) return {row};

    const int64_t buyEnd = m_save.GetLong("Timer");
    if (buyEnd != 0 && now >= buyEnd) {
        if (now >= buyEnd + kCycleSeconds) {
            m_rules.log(m_rules.logTag + "3", std::to_string(buyEnd - now));
            Forget();
        }
        return {row};
    }
    if (m_save.GetLong("ETimer") == 0) {
        if (weekday != row->xWeek.AsInt()) return {row};
        m_save.Update("Timer", HoursLater(now, row->xBuyTime));
        m_save.Update("ETimer", now + kCycleSeconds);
    }
    return {row, true, step != m_save.GetInt("PStep")};
}

bool BankBook::MarkOffered() {
    if (m_save.GetInt("PStep") == Step()) return false;
    m_save.Update("PStep", Step());
    return true;
}

bool BankBook::TakeFullPopup() {
    if (m_save.GetInt("PopUp") != 1) return false;
    m_save.Update("PopUp", 2);
    return true;
}

int64_t BankBook::BuyEnd() const {
    return m_save.GetLong("Timer");
}

bool BankBook::Deposit(const BankRow& row, int amount, int64_t now) {
    const int held = Amount(), capacity = row.xStep2.AsInt();
    if (held >= capacity) return false;
    if (held + amount < capacity) {
        m_save.Update(m_rules.amountKey, held + amount);
        return false;
    }
    m_save.Update("Timer", HoursLater(now, row.xBuyTime));
    m_save.Update("PopUp", 1);
    m_save.Update(m_rules.amountKey, capacity);
    return true;
}

int PigBankDiamonds(float perLevel, int level1, int level2) {
    int value = 0;
    for (const int level : {level1, level2}) {
        if (level >= 1) value += std::max(1, static_cast<int>(std::ceil(std::ldexp(perLevel, level - 1))));
    }
    return value;
}

int BankIcons(float perLevel, int level1, int level2) {
    return std::max(1, static_cast<int>(std::ceil(perLevel * static_cast<float>(level1 + level2))));
}
