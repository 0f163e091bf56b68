#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "framework/foundation/codecs/StringExtensions.h"
#include "framework/online/nvNetwork.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/text/nvInteger.h"
#include "framework/services/vibration/nvVibrationManagerSO.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.State.h"
#include "game/shell/diagnostics/nvAIDebug.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/items/BookTables.h"
#include "game/town/uiLobby/uiLobby.h"

namespace {

constexpr int kAdvertsOfARegular = 10;

std::string ChainOf(const std::string& itemId) {
    return itemId.substr(0, itemId.find('_'));
}

bool HasBookRow(const std::string& itemId) {
    return GameDataManager::inst()->BookItemManager->GetBookItem(itemId) != nullptr;
}

/// The counters of the chain screen while it shows, else those of another screen.
Ref<MoneyPanel> BookMoney(std::string_view otherwise) {
    return Main::GetUI(Main::IsUIVisible("Collection") ? "Collection" : otherwise)
        ->GetComponentInChildren<MoneyPanel>(Inactive::Include);
}

}  // namespace

std::shared_ptr<const Sprite> Main::GetSprite(std::string_view name, bool nullCheck) {
    const SpritePtr sprite = Sprite::Find(name);
    return sprite || nullCheck ? sprite : Sprite::Find("icon_no");
}

std::shared_ptr<const Sprite> Main::GetFlagSprite(std::string_view name, bool nullCheck) {
    const SpritePtr sprite = Sprite::Find(name);
    return sprite || nullCheck ? sprite : Sprite::Find("xx");
}

std::shared_ptr<Material> Main::MaterialAddtive() {
    return Material::Shared(Shader::Additive);
}

void Main::Vibrate(const std::string& pattern) {
    Presets::Find<nvVibrationManagerSO>("Main")->Vibrate(pattern);
}

std::string Main::GetRandItem(const std::string& table, int level) {
    const auto drawn = GetRand(table, level);
    return drawn ? drawn->sItem : std::string();
}

std::string Main::GetRandItem(const std::string& tableAndLevel) {
    const std::vector<std::string> parts = Strings::Split(tableAndLevel, '_');
    return parts.size() < 2 ? std::string() : GetRandItem(parts[0], nvInteger::Parse(parts[1]));
}

std::shared_ptr<nvProbabilityItem> Main::GetRand(const std::string& table, int level) {
    return nvRivetMng::inst()->GetProbability(table, level);
}

std::shared_ptr<nvProbabilityItem> Main::GetRand(const std::string& table, int level, int redirectLevel) {
    return nvRivetMng::inst()->GetProbability(table, level, redirectLevel);
}

std::shared_ptr<nvProbabilityItem> Main::GetRandPlayable(const std::string& table, int level) {
    const auto events = nvUIEventCenter::inst();
    if (!events) {
        nvAIDebug::Log(
            "UIEProb",
            Format("cannot draw with the filter (nvUIEventCenter not started); drawing unfiltered: table={0} lv={1}",
                   table, level));
        return GetRand(table, level);
    }
    return nvRivetMng::inst()->GetProbabilityFiltered(
        table, level, [&](const nvProbabilityItem& row) { return events->IsNotPlayEventItem(row.sItem); });
}

std::string Main::GetItemName(const std::string& itemId) {
    const std::string name = nvLangMng::HasText(itemId) ? nvLangMng::GetText(itemId) : std::string();
    if (!name.empty()) return name;
    // A card pack is no piece of the item book: the album names it.
    if (nvUIEventCenter::IsCardPack(itemId)) {
        const std::string pack = "ca_" + nvUIEventCenter::ToActualCardPackId(itemId);
        return nvLangMng::GetText(nvLangMng::HasText(pack) ? pack : "CARDALBUM_PACK_NAME");
    }
    return nvLangMng::GetText("BOOK_" + ChainOf(itemId));
}

Main::ItemInfo Main::GetItemInfo(const std::string& itemId) {
    const std::vector<std::string> parts = Strings::Split(itemId, '_');
    if (parts.size() < 2) return {};
    const int level = StringExtensions::ToInt(parts[1]);
    const auto* book = GameDataManager::inst()->BookManager->GetBook(parts[0]);
    if (!book) return {.level = level};
    return {IsBookItem(itemId) && level >= book->xMaxLv.AsInt(), IsItemInfo(itemId), level};
}

bool Main::IsItemInfo(const std::string& itemId) {
    return Strings::Contains(itemId, '_') && HasBookRow(itemId);
}

bool Main::IsItem(const std::string& itemId) {
    return !itemId.starts_with("item_") && HasBookRow(itemId);
}

bool Main::IsBookItem(const std::string& itemId) {
    return Strings::Contains(itemId, '_') && GameDataManager::inst()->BookManager->IsBookItem(ChainOf(itemId));
}

bool Main::IsSpecialItemHelp(const std::string& itemId) {
    if (itemId.starts_with("chest")) return true;
    return Strings::Contains(itemId, '_') && Strings::Contains(Self().m_sHelpItems, "," + ChainOf(itemId) + ",");
}

int Main::GetItemPrice(const std::string& itemId) {
    return GameDataManager::inst()->GetPrice(itemId).AsInt();
}

int Main::GetItemBubblePrice(const std::string& itemId, int level) {
    return GameDataManager::inst()->GetBubblePrice(itemId, level).AsInt();
}

bool Main::IsBubbleErase(int pieceLevel) {
    return RvBool("bubbleErase") && Player::inst()->GetLevel() >= RvInt("bubbleEraseLv") &&
           pieceLevel >= RvInt("bubbleEraseItemLv");
}

bool Main::IsNormalUser() {
    Player& player = *Player::inst();
    return player.IsIAPUser() || player.xAdView.AsInt() >= kAdvertsOfARegular || nvNetwork::IsAvailable();
}

void Main::ShareReward(Vec2 position) {
    const nvEncrypt& paid = Player::inst()->xShareReward;
    if (paid.AsInt() == 1) return;
    paid.SetInt(1);
    IsLobby() ? LobbyUI()->ShareReward(position) : MergeUI()->ShareReward(position);
    EventLog("add_friend");
}

void Main::RewardCollectionDiamond(Vec2 position, int count) {
    BookMoney("Book")->Add("diamond", count, position);
}

void Main::RewardCollection2Diamond(Vec2 position, int count) {
    BookMoney(IsUIVisible("Book2") ? "Book2" : "Lobby")->Add("diamond", count, position);
}

void Main::CollectionBuyitem(Vec2 position, const std::string& itemId) {
    BookMoney("Book")->Add(itemId, Num1(), position);
}

void Main::Collection2Buyitem(Vec2 position, const std::string& itemId) {
    BookMoney("Book2")->Add(itemId, Num1(), position);
}

void Main::SetLike(int stage, bool like) {
    Player::inst()->SetLike(stage, like);
    if (like) EventLog("Like");
}
