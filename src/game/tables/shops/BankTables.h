#pragma once

#include "game/tables/Table.h"

/// What the two kinds of bank share. A bank fills as orders are served, and is then bought.
struct BankRow {
    /// The number in it is the bank's step, from 1.
    std::string ID;
    /// The weekday on which it opens; 0 is Sunday.
    nvEncrypt xWeek;
    /// How much it must hold to be bought, and the most that it holds.
    nvEncrypt xStep1, xStep2;
    /// The level gates of players who never paid and of those who did.
    nvEncrypt xLimitLv, xIAPLimitLv;
    /// Hours.
    nvEncrypt xBuyTime, xNextTime, xIAPNextTime;
    std::vector<nvItemPtr> xItems;
    nvEncrypt xInApp;
    std::string EventLog;
};

/// Saves diamonds.
struct CPigBank : BankRow {
    nvEncrypt xNum, xDiamond;
};

class CPigBankManager : public Table<CPigBank> {
public:
    CPigBankManager();
    CPigBank* GetPigBank(std::string_view id) { return Find(id); }
    CPigBank* GetPigBankFromIAP(std::string_view product);
};

/// Saves copies of an item. Its steps are held in copies and shown in bank levels.
struct CCopyBank : BankRow {
    int GetLvToNum(int copies) const;
    int GetStep1Num() const { return GetLvToNum(xStep1.AsInt()); }
    int GetStep2Num() const { return GetLvToNum(xStep2.AsInt()); }

    nvItemPtr xNum;
    /// Copies in a bank level.
    nvEncrypt xLvRate;
    nvItemPtr xReward;
};

class CCopyBankManager : public Table<CCopyBank> {
public:
    CCopyBankManager();
    CCopyBank* GetCopyBank(std::string_view id) { return Find(id); }
    CCopyBank* GetCopyBankFromIAP(std::string_view product);
};
