#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/foundation/cells/nvEncrypt.h"
#include "framework/foundation/nvSingleton.h"
#include "game/tables/TablePlayer.h"

class CAdCrossManager;
class CBoardEventList;
class CBookItemCustomManager;
class CBookItemManager;
class CBookItemRewardManager;
class CBookManager;
class CBoosterItemManager;
class CCheckIn2Manager;
class CChestItemManager;
class CCollectEvent2ItemLvList;
class CCollectEvent2List;
class CCollectEvent2LvList;
class CCollectEvent2PassList;
class CCollectEventItemLvList;
class CCollectEventList;
class CCollectEventLvList;
class CCollectEventPassList;
class CCopyBankManager;
class CDailyQuestManager;
class CDancePartyManager;
class CDanceTimeLvManager;
class CDanceTimeManager;
class CDialogueManager;
class CEffectTextManager;
class CEncryptDataManager;
class CEnergyChargeManager;
class CEnergyEventManager;
class CEventMergeManager;
class CInAppItemManager;
class CItemLevelManager;
class CLocalPushManager;
class CMakeLevelManager;
class CManagerLevelManager;
class CPackageShopList;
class CParadeManager;
class CPassListManager;
class CPassManager;
class CPigBankManager;
class CQuestEventManager;
class CQuestManager;
class CQuestRandItemBoxManager;
class CRankItemManager;
class CRepairInAppList;
class CRepairItemList;
class CSNSRewardManager;
class CShopItemManager;
class CShopLimitedSaleManager;
class CShopManager;
class CShopUpgradeManager;
class CStoryDialogueManager;
class CStoryManager;
class CUIEventBonusManager;
class CUnSealRewardManager;

/// The one registry of the game's data tables: `GameDataManager::inst()->BookManager->GetBook("bread")`. Each manager
/// is declared in the header named above it, under game/tables/. They are null until `Init`; a table that is missing
/// gives an empty one. docs/tables.md describes the sources.
class GameDataManager : public nvSingleton<GameDataManager> {
public:
    GameDataManager();
    ~GameDataManager() override;

    /// Builds every manager, once a run, after the player exists and the framework has loaded its tables.
    void Init(TablePlayer player = TablePlayer::Live());

    /// The orders of "main" or of an event board. Never null.
    CQuestManager* GetQuestManager(const std::string& board);
    /// The steps in the table of that name, such as "level_pass". Never null.
    CPassListManager* GetPassListManager(const std::string& passCode);
    /// What each store product grants (shops/CRepairInAppList.h). Built on first use.
    CRepairInAppList* RepairInAppList();

    /// A piece's price in diamonds; 0 when it has none. Both prices are the tables' own cells: only read them.
    nvEncrypt GetPrice(std::string_view pieceId);
    nvEncrypt GetBubblePrice(std::string_view pieceId, int level);

    // items/BookTables.h
    std::unique_ptr<CBookManager> BookManager;
    std::unique_ptr<CBookItemManager> BookItemManager;
    std::unique_ptr<CBookItemCustomManager> BookItemCustomManager;
    std::unique_ptr<CItemLevelManager> ItemLevelManager;
    std::unique_ptr<CBoosterItemManager> BoosterItemManager;
    // items/RewardTables.h
    std::unique_ptr<CBookItemRewardManager> BookItemRewardManager;
    std::unique_ptr<CChestItemManager> ChestItemManager;
    std::unique_ptr<CUnSealRewardManager> UnSealRewardManager;
    // items/ProducerTables.h
    std::unique_ptr<CMakeLevelManager> MakeLevelManager;
    std::unique_ptr<CRepairItemList> RepairItemList;
    // orders/OrderTables.h
    CQuestManager* QuestManager = nullptr;  ///< The main board's.
    std::unique_ptr<CQuestEventManager> QuestEventManager;
    // orders/CQuestRandItemBoxManager.h
    std::unique_ptr<CQuestRandItemBoxManager> QuestRandItemBoxManager;
    // orders/CDailyQuestManager.h
    std::unique_ptr<CDailyQuestManager> DailyQuestManager;
    // shops/ProductTables.h
    std::unique_ptr<CShopItemManager> ShopItemManager;
    std::unique_ptr<CInAppItemManager> InAppItemManager;
    std::unique_ptr<CPackageShopList> PackageShopList;
    std::unique_ptr<CEnergyChargeManager> EnergyChargeManager;
    std::unique_ptr<CAdCrossManager> AdCrossManager;
    // shops/BankTables.h
    std::unique_ptr<CPigBankManager> PigBankManager;
    std::unique_ptr<CCopyBankManager> CopyBankManager;
    // shops/CShopLimitedSaleManager.h
    std::unique_ptr<CShopLimitedSaleManager> ShopLimitedSaleManager;
    std::unique_ptr<CShopLimitedSaleManager> EnergyLimitedSaleManager;
    // town/TownTables.h
    std::unique_ptr<CShopManager> ShopManager;
    std::unique_ptr<CShopUpgradeManager> ShopUpgradeManager;
    std::unique_ptr<CManagerLevelManager> ManagerLevelManager;
    std::unique_ptr<CRankItemManager> RankItemManager;
    // town/StoryTables.h
    std::unique_ptr<CStoryManager> StoryManager;
    std::unique_ptr<CStoryDialogueManager> StoryDialogueManager;
    std::unique_ptr<CDialogueManager> DialogueManagerManager;
    std::unique_ptr<CDialogueManager> DialogueGuestManager;
    // town/DanceTables.h
    std::unique_ptr<CDanceTimeManager> DanceTimeManager;
    std::unique_ptr<CDanceTimeLvManager> DanceTimeLvManager;
    std::unique_ptr<CDancePartyManager> DancePartyManager;
    // events/CollectEventTables.h
    std::unique_ptr<CCollectEventLvList> CollectEventLvList;
    std::unique_ptr<CCollectEventList> CollectEventList;
    std::unique_ptr<CCollectEventPassList> CollectEventPassList;
    std::unique_ptr<CCollectEventItemLvList> CollectEventItemLvList;
    std::unique_ptr<CCollectEvent2LvList> CollectEvent2LvList;
    std::unique_ptr<CCollectEvent2List> CollectEvent2List;
    std::unique_ptr<CCollectEvent2PassList> CollectEvent2PassList;
    std::unique_ptr<CCollectEvent2ItemLvList> CollectEvent2ItemLvList;
    // events/BoardEventTables.h
    std::unique_ptr<CBoardEventList> BoardEventList;
    std::unique_ptr<CEnergyEventManager> EnergyEventManager;
    std::unique_ptr<CUIEventBonusManager> UIEventBonusManager;
    // events/CEventMergeManager.h
    std::unique_ptr<CEventMergeManager> EventMergeManager;
    // events/PassTables.h
    std::unique_ptr<CPassManager> PassManager;
    std::unique_ptr<CCheckIn2Manager> CheckIn2Manager;
    // events/CParadeManager.h
    std::unique_ptr<CParadeManager> ParadeManager;
    // system/MessageTables.h
    std::unique_ptr<CEffectTextManager> EffectTextManager;
    std::unique_ptr<CLocalPushManager> LocalPushManager;
    std::unique_ptr<CSNSRewardManager> SNSRewardManager;
    // system/CEncryptDataManager.h
    std::unique_ptr<CEncryptDataManager> EncryptDataManager;

private:
    void BuildPieceTables();
    void BuildOrderTables();
    void BuildShopTables();
    void BuildTownTables();
    void BuildEventTables();
    nvEncrypt PriceByTier(std::string_view pieceId);

    TablePlayer m_player;
    std::map<std::string, std::unique_ptr<CQuestManager>> m_dicQuestManager;
    std::map<std::string, std::unique_ptr<CPassListManager>> m_dicPassManager;
    std::unique_ptr<CRepairInAppList> m_cRepairInAppList;
    nvInt xZeroPrice;
};
