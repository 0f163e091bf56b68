#pragma once

#include <set>

#include "engine/core/Math.h"
#include "game/tables/Table.h"

/// A road of rewards whose steps are free or sold.
struct CParade {
    std::string ID;
    /// The weekdays on which it starts; below 0 for none.
    nvEncrypt xWeek, xWeek2;
    nvEncrypt xLimitLv, xIAPLimitLv;
    /// Hours that it runs.
    nvEncrypt xBuyTime;
    Color BgColor, ItemBgColor;
};

struct CParadeItem {
    nvEncrypt xNo;
    /// Empty or short for a free step.
    nvEncrypt xInApp;
    std::vector<nvItemPtr> xItems;
};

/// A parade's steps are read when they are first asked for.
class CParadeManager {
public:
    CParadeManager();

    bool IsExistParade(std::string_view id) const { return !id.empty() && m_dicParade.Contains(id); }
    CParade* GetParade(std::string_view id) { return m_dicParade.Find(id); }
    const Table<CParade>& GetParadeList() const { return m_dicParade; }
    /// Empty for a parade with no steps.
    const std::vector<CParadeItem>& GetParadeItems(const std::string& id);
    const Table<std::vector<CParadeItem>>& GetAllParadeItems();
    const CParadeItem* GetParadeItemFromIAP(const std::string& id, std::string_view product);

private:
    /// Reads the steps of one parade, or with no id those of all that have not been read.
    void parseItems(const std::string* id);

    Table<CParade> m_dicParade;
    Table<std::vector<CParadeItem>> m_dicItems;
    /// The parades that were looked for by themselves, with or without steps.
    std::set<std::string> m_parsed;
    bool m_bParseAll = false;
};
