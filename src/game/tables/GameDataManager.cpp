#include "game/tables/GameDataManager.h"

#include "game/events/collect/CollectEventTables.h"
#include "game/events/dance/DanceTables.h"
#include "game/events/mergeevent/CEventMergeManager.h"
#include "game/tables/events/BoardEventTables.h"
#include "game/tables/events/CParadeManager.h"
#include "game/tables/events/PassTables.h"
#include "game/tables/items/BookTables.h"
#include "game/tables/items/ProducerTables.h"
#include "game/tables/items/RewardTables.h"
#include "game/tables/orders/CDailyQuestManager.h"
#include "game/tables/orders/CQuestRandItemBoxManager.h"
#include "game/tables/orders/OrderTables.h"
#include "game/tables/shops/BankTables.h"
#include "game/tables/shops/CRepairInAppList.h"
#include "game/tables/shops/CShopLimitedSaleManager.h"
#include "game/tables/shops/ProductTables.h"
#include "game/tables/system/CEncryptDataManager.h"
#include "game/tables/system/MessageTables.h"
#include "game/tables/town/StoryTables.h"
#include "game/tables/town/TownTables.h"

REGISTER_COMPONENT(GameDataManager, Component);

namespace {

template <class Manager, class... Arguments>
void Build(std::unique_ptr<Manager>& manager, Arguments&&... arguments) {
    manager = std::make_unique<Manager>(std::forward<Arguments>(arguments)...);
}

}  // namespace

GameDataManager::GameDataManager() = default;
GameDataManager::~GameDataManager() = default;

void GameDataManager::Init(TablePlayer player) {
    // Most tables are released as they are read, so a second build would find them empty.
    if (BookManager) return;

    m_player = std::move(player);
    BuildPieceTables();
    BuildOrderTables();
    BuildShopTables();
    BuildTownTables();
    BuildEventTables();
    Build(EffectTextManager);
    Build(LocalPushManager);
    Build(SNSRewardManager);
    Build(EncryptDataManager);
}

void GameDataManager::BuildPieceTables() {
    Build(ItemLevelManager);
    Build(BookManager, *ItemLevelManager);
    Build(BookItemManager);
    Build(BookItemCustomManager);
    Build(BookItemRewardManager);
    Build(BoosterItemManager);
    Build(ChestItemManager, m_player);
    Build(UnSealRewardManager);
    Build(MakeLevelManager, m_player);
    Build(RepairItemList);
}

void GameDataManager::BuildOrderTables() {
    QuestManager = GetQuestManager("main");
    Build(QuestEventManager, m_player);
    Build(DailyQuestManager, m_player);
    Build(QuestRandItemBoxManager, *QuestManager, *BookManager, m_player);
}

void GameDataManager::BuildShopTables() {
    Build(ShopItemManager);
    Build(InAppItemManager);
    Build(PackageShopList, m_player);
    Build(EnergyChargeManager);
    Build(AdCrossManager);
    Build(PigBankManager);
    Build(CopyBankManager);
    Build(ShopLimitedSaleManager, *this, m_player, "shop_limitedsale", "LSale", 6, true);
    Build(EnergyLimitedSaleManager, *this, m_player, "energy_limitedsale", "LSaleE", 3, false);
}

void GameDataManager::BuildTownTables() {
    Build(ShopManager);
    Build(ShopUpgradeManager, m_player);
    Build(ManagerLevelManager);
    Build(RankItemManager);
    Build(StoryManager);
    Build(StoryDialogueManager);
    Build(DialogueManagerManager, "dialogue_manager");
    Build(DialogueGuestManager, "dialogue_guest");
    Build(DanceTimeManager);
    Build(DanceTimeLvManager);
    Build(DancePartyManager);
}

void GameDataManager::BuildEventTables() {
    Build(CollectEventLvList);
    Build(CollectEventList, *CollectEventLvList, m_player);
    Build(CollectEventPassList);
    Build(CollectEventItemLvList);
    Build(CollectEvent2LvList);
    Build(CollectEvent2List, *CollectEvent2LvList);
    Build(CollectEvent2PassList, *CollectEvent2LvList);
    Build(CollectEvent2ItemLvList);
    Build(BoardEventList);
    Build(EnergyEventManager);
    Build(UIEventBonusManager);
    Build(EventMergeManager);
    Build(PassManager);
    Build(CheckIn2Manager, m_player);
    Build(ParadeManager);
}

CQuestManager* GameDataManager::GetQuestManager(const std::string& board) {
    auto& manager = m_dicQuestManager[board];
    if (!manager) Build(manager, board);
    return manager.get();
}

CPassListManager* GameDataManager::GetPassListManager(const std::string& passCode) {
    auto& manager = m_dicPassManager[passCode];
    if (!manager) Build(manager, passCode);
    return manager.get();
}

CRepairInAppList* GameDataManager::RepairInAppList() {
    if (!m_cRepairInAppList) Build(m_cRepairInAppList, *this);
    return m_cRepairInAppList.get();
}

nvEncrypt GameDataManager::GetBubblePrice(std::string_view pieceId, int level) {
    const CBookItem* piece = BookItemManager->GetBookItem(pieceId);
    if (piece && !piece->xBubble.IsNull()) return piece->xBubble;
    const CItemLevel* prices = ItemLevelManager->GetLevel(level);
    return prices ? prices->x1stPrice : nvInt(0);
}

nvEncrypt GameDataManager::GetPrice(std::string_view pieceId) {
    CBookItem* piece = BookItemManager->GetBookItem(pieceId);
    if (!piece) return xZeroPrice;
    if (piece->xPrice.IsNull()) piece->xPrice = piece->xDiamond.IsNull() ? PriceByTier(pieceId) : piece->xDiamond;
    return piece->xPrice;
}

nvEncrypt GameDataManager::PriceByTier(std::string_view pieceId) {
    const CBook* book = BookManager->GetBook(ChainOf(pieceId));
    const CItemLevel* prices = ItemLevelManager->GetLevel(LevelOf(pieceId));
    if (!book || !prices) return xZeroPrice;

    const std::string_view tier = book->xTier.Text();
    if (tier == "make") return prices->xMakePrice;
    if (tier == "1st") return prices->x1stPrice;
    if (tier == "2nd") return prices->x2ndPrice;
    return tier == "3rd" ? prices->x3rdPrice : xZeroPrice;
}
