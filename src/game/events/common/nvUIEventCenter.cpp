#include "game/events/common/nvUIEventCenter.h"

#include <cmath>

#include "engine/scene/Schema.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/online/nvNetwork.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/sound/GameSnd.h"
#include "game/events/common/buttons/nvUIEventButton.h"
#include "game/player/Player/Player.h"
#include "game/player/RewardHold.h"
#include "game/rewards/Reward_SQ.h"
#include "game/shell/Main/Main.h"
#include "game/shell/MainScreen.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/TableRow.h"
#include "game/tables/items/RewardTables.h"

REGISTER_COMPONENT(nvUIEventCenter, nvUIEventCenterCommon);

namespace {

Ref<nvUIEventCenter> s_instance;

}  // namespace

void nvUIEventCenter::Describe(Schema<nvUIEventCenter>& schema) {
    schema.Optional("Layers", &nvUIEventCenter::Layers);
}

Ref<nvUIEventCenter> nvUIEventCenter::inst() {
    return s_instance;
}

void nvUIEventCenter::Awake() {
    if (s_instance && s_instance.Get() != this) {
        SetEnabled(false);
        return GetNode()->Destroy();
    }
    s_instance = this;
}

void nvUIEventCenter::Start() {
    // The event windows take turns with the game's popups, so that a ceremony or a shop opened from one shows above it.
    if (Layers && Main::inst()) {
        for (const Ref<Node>& layer : Layers->ChildrenSnapshot()) {
            layer->SetParent(Main::ScreenParent());
            layer->GetOrAddComponent<MainScreen>();
        }
    }
    nvUIEventCenterCommon::Start();
}

// ---- Items

nvUIEventCenter::SpritePtr nvUIEventCenter::GetSpriteOfRewardItem(const nvItemPtr& item) {
    if (!item) return nullptr;
    switch (Reward_SQ::GetReceiveRewardType(item->xID)) {
        case RecieveRewardType::Box: return GetCommonSprite("icon_box_reward");
        case RecieveRewardType::CardPack: return nullptr;
        default: return GetSprite(item->xID.AsString());
    }
}

Node* nvUIEventCenter::GetEventButtonTransform(Text event) {
    const Ref<nvUIEventButton> button = GetEventButton(event);
    return button ? button->FlyTarget() : nullptr;
}

nvItemPtr nvUIEventCenter::JSONToItemSafe(const Json& list, int index, bool atLeastOne) {
    if (!list.IsArray() || list.Count() == 0) return nullptr;
    return nvRivetMng::JSONToItem(list, index, atLeastOne);
}

nvEncrypt nvUIEventCenter::xNum1() {
    return Main::xNum1();
}

std::vector<std::string> nvUIEventCenter::GetEventBonusItemNameList(Text event) {
    std::vector<std::string> names;
    if (const nvUIEvent* definition = GetEvent(event)) {
        for (const nvItemPtr& item : definition->xEtc3.ToItemList()) {
            if (!item->xID.AsString().empty()) names.push_back(item->xID.AsString());
        }
    }
    return names;
}

std::vector<BonusItemInfo> nvUIEventCenter::GetBonusItemInfoList(Text event) {
    static const OrderedMap<std::string, int> costs = [] {
        OrderedMap<std::string, int> read;
        for (const TableRow& row : TableRow::Read("bookitem")) {
            if (row["cost"].IsNumber()) read.Set(row.Id, row.Int("cost"));
        }
        return read;
    }();
    std::vector<BonusItemInfo> infos;
    for (const std::string& name : GetEventBonusItemNameList(event)) infos.push_back({name, costs.Get(name, 0)});
    return infos;
}

void nvUIEventCenter::AddBonusItemsToReward(Items& rewards, const std::vector<int>& amounts,
                                            const std::vector<BonusItemInfo>& infos) {
    for (size_t i = 0; i < std::min(amounts.size(), infos.size()); ++i) {
        if (amounts[i] <= 0 || infos[i].cost <= 0) continue;
        const int count = static_cast<int>(std::ceil(static_cast<double>(amounts[i]) / infos[i].cost));
        if (count > 0) rewards.push_back(nvItem::Make(infos[i].itemName, count));
    }
}

nvUIEventCenter::Items nvUIEventCenter::GetExpectedItems_At_StartPopup(Text actionKey) {
    Items playing;
    for (const nvItemPtr& item : GetExpectedItems(actionKey)) {
        const nvUIEvent* definition = GetEvent(GetEventNameByItem(item->xID.AsString()));
        if (definition && definition->IsPlay()) playing.push_back(item);
    }
    return playing;
}

std::string nvUIEventCenter::GetItemName(Text id) {
    return Main::GetItemName(id);
}

std::optional<nvUIEventItemInfo> nvUIEventCenter::GetItemInfo(Text id) {
    static OrderedMap<std::string, nvUIEventItemInfo> cache;
    if (const nvUIEventItemInfo* known = cache.Find(id)) return *known;
    const Main::ItemInfo info = Main::GetItemInfo(id);
    return cache.Set(id, {.IsMaxLv = info.isMaxLevel, .IsInfo = info.hasInfo, .Lv = info.level});
}

bool nvUIEventCenter::IsGameItem(Text id) {
    return !IsEventItem(id) && Main::IsItem(id);
}

bool nvUIEventCenter::IsCardPackInfo(Text id) {
    const Ref<nvUIEventCenter> centre = inst();
    return IsCardPack(id) && centre && centre->IsItemInfo(id);
}

bool nvUIEventCenter::IsGameItemInfo(Text id) {
    return Main::IsItemInfo(id);
}

bool nvUIEventCenter::ResolveInstantDraw(Text id, std::string& drawnId, int& count) {
    drawnId = GameDataManager::inst()->ChestItemManager->ResolveInstantDraw(id, count);
    return drawnId != id;
}

int nvUIEventCenter::GetItemDisplayHold(Text event) {
    return static_cast<int>(RewardHold::Get(RewardHold::KeyOfEvent(event)));
}

// ---- The player

std::string nvUIEventCenter::GetUserID() {
    return Player::inst() ? Player::inst()->xUID.AsString() : std::string();
}

std::string nvUIEventCenter::GetQuestID() {
    return Player::inst() ? Player::inst()->xQuest_id.AsString() : std::string();
}

void nvUIEventCenter::SaveGame() {
    if (Player::inst()) Player::inst()->Save();
}

bool nvUIEventCenter::IsNormalUser() {
    // New runs begin only while the device is online.
    return Player::inst() && nvNetwork::IsAvailable() && Main::IsNormalUser();
}

void nvUIEventCenter::UIEventLog(Text name, LogFields fields) {
    if (Player::inst()) Player::inst()->GameLog(name, std::move(fields));
}

void nvUIEventCenter::StageLog(Text code, int count) {
    Main::StageLog(code, count);
}

void nvUIEventCenter::StageLog(int stage, Text code, int count) {
    Main::StageLog(stage, code, count);
}

std::string nvUIEventCenter::GetUseMark() {
    return Player::inst() ? Player::inst()->UseStat_Mark() : std::string();
}

std::string nvUIEventCenter::GetUseLog(Text mark) {
    return Player::inst() ? Player::inst()->UseStat_Log(mark) : std::string();
}

nvEncryptDB* nvUIEventCenter::GetDB() {
    return Player::DB2;
}

std::shared_ptr<nvEncryptDictionary> nvUIEventCenter::GetEventData(Text event) {
    return Player::DB2->GetNewDictionary(event);
}

void nvUIEventCenter::PlaySound(Text name, float volume, float gap) {
    GameSnd::Play(name, volume, gap);
    Vibration(name);
}

nvUIEventCenter::SpritePtr nvUIEventCenter::GetSprite(Text name, bool nullCheck) {
    if (SpritePtr common = GetCommonSprite(name, true)) return common;
    return Main::GetSprite(name, nullCheck);
}

bool nvUIEventCenter::IsOpenEventUI() {
    return Main::inst() && !Main::IsOpenActiveUI();
}

void nvUIEventCenter::SendLog(Text code, Text text) {
    Main::SendLog(code, text);
}

void nvUIEventCenter::SendAlbumLog(LogFields fields) {
    Main::SendCardAlbumLog(std::move(fields));
}

int nvUIEventCenter::GetIapCount() {
    return Player::inst() ? Player::inst()->xIAP_num.AsInt() : 0;
}

int nvUIEventCenter::GetIapSum() {
    return Player::inst() ? Player::inst()->xIAP_sum.AsInt() : 0;
}

int nvUIEventCenter::GetPlayerLevel() {
    return Player::inst() ? Player::inst()->GetLevel() : 0;
}

nvEncrypt nvUIEventCenter::GetCurrency() {
    return Player::inst() ? Player::inst()->xDiamond : nvEncrypt(0);
}

bool nvUIEventCenter::UseCurrency(const nvEncrypt& amount) {
    return Player::inst() && Player::inst()->UseDiamond(amount);
}

void nvUIEventCenter::OpenCurrencyShop() {
    Main::OpenDiamondShop(true);
}

void nvUIEventCenter::OpenItemInfo(Text id, Node* anchor, const Items& contents) {
    PlaySound("click");
    if (OpenEventItemInfo(id, anchor, contents)) return;
    Main::OpenCollection(GetBareItemID(id), false);
}

void nvUIEventCenter::OnChangeItem(const nvItemPtr&) {
    GameSnd::Play("click");
}

void nvUIEventCenter::InAppBuy_Pop(Text productId) {
    if (Player::inst()) Player::inst()->InAppBuy_Pop(productId, true);
}
