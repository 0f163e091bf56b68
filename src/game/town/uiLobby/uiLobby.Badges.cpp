#include <algorithm>
#include <limits>
#include <ranges>

#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/server/nvRivetMng.h"
#include "game/passes/uiCheckInEvent.h"
#include "game/player/Player/Player.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/events/PassTables.h"
#include "game/tables/items/BookTables.h"
#include "game/tables/system/MessageTables.h"
#include "game/town/uiLobby/uiLobby.h"

namespace {

enum PassRewards : int { Nothing = 0, Waiting = 1, OnlyForAdverts = 2 };

constexpr const char* kCentrePasses[] = {"checkin", "level", "merge", "mission"};

bool HasUnclaimedStep(const std::string& track, int steps) {
    return std::ranges::any_of(std::views::iota(1, std::max(steps, 0) + 1),
                               [&](int step) { return !Player::inst()->PassReward_IsSet(track, step); });
}

}  // namespace

void uiLobby::CheckRouletteNew() {
    if (Player::inst()->GetLevel() > 2) SetActiveIfAny(RouletteNew, GetRouletteNo() < 1);
}

int uiLobby::GetRouletteNo() const {
    return nvDateTime::IsToday(Player::DB2->GetString("Roul_Date")) ? Player::DB2->GetInt("Roul_Cnt") : 0;
}

void uiLobby::CheckBookNew() {
    BookNew->SetActive(isAllCheckNewCollectionReward());
}

void uiLobby::CheckPassNew() {
    // The centre's button waits for the lowest level of its passes.
    int lowest = std::numeric_limits<int>::max();
    for (const char* code : kCentrePasses)
        if (const CPass* row = GameDataManager::inst()->PassManager->GetPass(code))
            lowest = std::min(lowest, row->xLimitLv.AsInt());
    SetActiveIfAny(PassCenterButton, Player::inst()->GetLevel() >= lowest);
    const int rewards = isAllCheckNewPassReward();
    SetActiveIfAny(PassNew, rewards == Waiting);
    SetActiveIfAny(PassAdNew, rewards == OnlyForAdverts);
}

void uiLobby::CheckSNSRewardNew() {
    if (!SNSRewardNew) return;
    const nvEncryptDictionaryPtr taken = Player::DB2->GetNewDictionary("SNSReward");
    SNSRewardNew->SetActive(std::ranges::any_of(GameDataManager::inst()->SNSRewardManager->Keys(),
                                                [&](const std::string& id) { return taken->GetInt(id) != 1; }));
}

void uiLobby::CheckAIChatNew() {
    SetActiveIfAny(AIChatNew, !Player::inst()->GetVisitAIChat() || Player::inst()->GetNewAIMessageCount() > 0);
}

void uiLobby::CheckCheckInNew() {
    const bool isDue = CheckInEventDays::CanClaim(nvDateTime::GetDate());
    SetActiveIfAny(CheckInEventNew, isDue);
    if (!isDue) m_bCheckInEventPopup = false;
}

// ---- The book

void uiLobby::CheckNewCollectionReward() {
    if (!std::exchange(m_bCreateCheckCollection, true)) CreateNewCollectionReward();
}

void uiLobby::CreateNewCollectionReward() {
    for (const std::string& tab : nvRivetMng::inst()->GetObjectArray("book_tab").Keys())
        m_dicCheckCollection.Set(tab, {});
    for (const auto& [chain, book] : *GameDataManager::inst()->BookManager)
        if (auto* tab = m_dicCheckCollection.Find(book.Category); tab && book.IsBook)
            tab->push_back({chain, book.xMaxLv.AsInt()});
}

bool uiLobby::IsCheckNewCollectionReward(const std::string& tab) {
    CheckNewCollectionReward();
    const auto* chains = m_dicCheckCollection.Find(tab);
    if (!chains) return false;

    const Ref<Player> player = Player::inst();
    for (const auto& [chain, maxLevel] : *chains)
        for (int level = 1; level <= maxLevel; ++level)
            if (player->IsMergeFlag("make", chain, level) && !player->IsMergeFlag("reward", chain, level)) return true;
    return false;
}

bool uiLobby::isAllCheckNewCollectionReward() {
    CheckNewCollectionReward();
    return std::ranges::any_of(m_dicCheckCollection.Keys(),
                               [this](const std::string& tab) { return IsCheckNewCollectionReward(tab); });
}

// ---- Passes

int uiLobby::isAllCheckNewPassReward() {
    // The centre's passes only: the beginner and season passes have buttons of their own.
    for (auto code = std::rbegin(kCentrePasses); code != std::rend(kCentrePasses); ++code)
        if (const int rewards = IsCheckNewPassReward(*code)) return rewards;
    return Nothing;
}

int uiLobby::IsCheckNewPassReward(const std::string& pass) {
    const CPass* row = GameDataManager::inst()->PassManager->GetPass(pass);
    if (!row) return Nothing;
    const int step = row->xStep.AsInt();
    const int reached = step == 0 ? 0 : std::min(getPassLevel(pass) / step, row->xNum.AsInt());
    return IsPassRewards(pass, reached, Player::DB2->GetInt("InApp_pass_" + pass) > 0);
}

int uiLobby::getPassLevel(const std::string& pass) {
    const Ref<Player> player = Player::inst();
    if (pass == "checkin") return player->GetCheckInCnt();
    if (pass == "level") return player->GetLevel();
    if (pass == "merge") return Player::DB2->GetInt("Tut_Merge");
    if (pass == "mission") return player->Quest_GetClearCnt();
    return 0;
}

int uiLobby::IsPassRewards(const std::string& pass, int steps, bool bought) {
    if (HasUnclaimedStep(pass, steps)) return Waiting;
    if (!HasUnclaimedStep(pass + "_ad", steps)) return Nothing;
    if (pass == "checkin") return OnlyForAdverts;
    return bought ? Waiting : Nothing;
}
