#include "game/player/Player/Player.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/G.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/items/BookTables.h"
#include "game/tables/town/TownTables.h"
#include "platform/Device.h"
#include "platform/Platform.h"

nvEncryptBitCheckMng* Player::MergeFlags(std::string_view sType) {
    if (sType == "find") return &m_cMergeFindCheck;
    if (sType == "make") return &m_cMergeMakeCheck;
    return sType == "reward" ? &m_cMergeRewardCheck : nullptr;
}

uint32_t Player::GetMergeFlag(std::string_view sType, std::string_view sName) {
    const nvEncryptBitCheckMng* flags = MergeFlags(sType);
    return flags ? flags->Val(sName, 0) : 0;
}

bool Player::IsMergeFlag(std::string_view sType, std::string_view sName, int nLv) {
    const nvEncryptBitCheckMng* flags = MergeFlags(sType);
    return flags && flags->IsSet(sName, nLv);
}

bool Player::CheckMergeFlag(std::string_view sType, std::string_view sName, int nLv) {
    nvEncryptBitCheckMng* flags = MergeFlags(sType);
    if (!flags || flags->IsSet(sName, nLv)) return false;
    flags->Set(sName, nLv);
    ++s_mergeFlagWrites;
    return nLv > 0;
}

bool Player::CheckMergeFlag(std::string_view sType, std::string_view sID) {
    return Strings::Contains(sID, '_') && CheckMergeFlag(sType, ChainOf(sID), LevelOf(sID));
}

void Player::Book_ClearFlag(std::string_view sID) {
    constexpr int kHighestLevel = 24;
    if (!Strings::Contains(sID, '_')) return;
    for (auto* flags : {&m_cMergeFindCheck, &m_cMergeMakeCheck, &m_cMergeRewardCheck}) {
        flags->Clear(ChainOf(sID), kHighestLevel);
    }
    ++s_mergeFlagWrites;
}

bool Player::IsNewMergeItemRewarded(std::string_view sID) {
    if (sID.empty()) return false;
    const std::string chain = ChainOf(sID);
    return !IsMergeFlag("make", chain, LevelOf(sID)) || IsMergeFlag("reward", chain, LevelOf(sID));
}

int Player::GetBookFindItemNum(std::string_view tab) {
    const std::map<std::string, int, std::less<>>& found = FoundByTab();
    if (!tab.empty()) {
        const auto inTab = found.find(tab);
        return inTab == found.end() ? 0 : inTab->second;
    }
    int all = 0;
    for (const auto& [name, count] : found) all += count;
    return all;
}

std::map<std::string, int, std::less<>> Player::GetBookFindItemNumsByTab() {
    return FoundByTab();
}

const std::map<std::string, int, std::less<>>& Player::FoundByTab() {
    if (m_foundCountedAt == s_mergeFlagWrites) return m_foundByTab;
    m_foundByTab.clear();
    for (const auto& [chain, book] : *GameDataManager::inst()->BookManager) {
        if (!book.IsBook) continue;
        const uint32_t levels = GetMergeFlag("find", chain);
        int& tab = m_foundByTab[book.Category];
        for (int level = 1; level <= book.xMaxLv.AsInt(); ++level) tab += G::IsPowTrue(levels, level);
    }
    m_foundCountedAt = s_mergeFlagWrites;
    return m_foundByTab;
}

bool Player::IsFindRegularCustomer(int nGuest) {
    return IsMergeFlag("find", "guest", nGuest) || IsMergeFlag("reward", "guest", nGuest);
}

nvEncryptItemListPtr Player::GetRCItems(int n) {
    return DB2->GetNewItemList(Format("rci_{0}", n));
}

int Player::GetCheckInCnt() {
    if (!nvDateTime::IsToday(DB2->GetString("ChkIn_Date"))) {
        xCheckInCnt.AddInt(1);
        DB2->SetString("ChkIn_Date", nvDateTime::Today());
        DB2->AddInt("ChkIn_TotalCnt", Num1());
    }
    return xCheckInCnt.AsInt();
}

int Player::GetCheckInSeasonPassCnt(Text sSeason, bool bForceUp) {
    const auto season = DB2->GetNewDictionary("SPass_" + sSeason);
    // One day a date later than the last one counted ("yyyy-MM-dd" orders as text): a clock put back between two runs
    // counts nothing until it passes that date again.
    const bool due =
        nvDateTime::Today() > season->GetString("_Date") && !nvDateTime::IsExpired(season->GetLong("Timer"));
    if (bForceUp || due) {
        season->Add("_Cnt", Num1());
        season->Update("_Date", nvDateTime::Today());
    }
    return season->GetInt("_Cnt");
}

int Player::Manager_GetGoldEnergyFullRemainTime() const {
    CShopUpgradeManager& upgrades = *GameDataManager::inst()->ShopUpgradeManager;
    const CShopUpgrade* gold = upgrades.GetShopUpgrade("manager_time");
    const CShopUpgrade* energy = upgrades.GetShopUpgrade("time");
    if (!gold || !energy) return 0;

    const int64_t now = nvDateTime::GetUnixTimeStamp();
    int64_t allFull = now;
    for (int number = 1; number <= GetFloor(); ++number) {
        const std::string floor = Format("f{0}", number);
        if (Manager_GetLevel(floor) < 1) continue;
        const std::string key = "Shop_" + floor;
        allFull =
            std::max({allFull, DB2->GetLong(key + "GoldSTime") + gold->GetTime(DB2->GetInt(key + "_manager_time")),
                      DB2->GetLong(key + "ERSTime") + energy->GetTime(DB2->GetInt(key + "_time"))});
    }
    return static_cast<int>(allFull - now);
}

bool Player::HelpItem_isRead(Text sName) const {
    return Strings::Contains(xHelpItem.Text(), "," + sName + ",");
}

void Player::HelpItem_setRead(Text sName) {
    if (!HelpItem_isRead(sName)) xHelpItem.SetString(xHelpItem.AsString() + sName + ",");
}

bool Player::Inven_IsFindItem(std::string_view id) {
    if (std::exchange(m_bInvenChanged, false)) {
        m_dicInvenItem.Clear();
        for (const nvEncryptItemPtr& item : *xInven) m_dicInvenItem[item->xID.AsString()] = true;
    }
    return m_dicInvenItem.Contains(id);
}

bool Player::ChatAcitve() const {
    return Main::inst() && Main::RvBool("aichat_Active");
}

bool Player::ChatChecking() const {
    return Main::inst() && Main::RvBool("aichat_Checking");
}

bool Player::CanChatLevel() const {
    return Main::inst() && GetLevel() >= Main::RvIntCfg("ChatUnlockLevel", 12);
}

bool Player::IsUnlockAIChat(bool skipChecking) const {
    if (Main::IsTestMode()) return true;
    return CanChatLevel() && ChatAcitve() && (skipChecking || !ChatChecking()) &&
           Strings::ToLower(Platform::Get<Device>().Region()) == "kr";
}
