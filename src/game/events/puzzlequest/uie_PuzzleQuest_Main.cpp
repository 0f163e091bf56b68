#include "game/events/puzzlequest/uie_PuzzleQuest_Main.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "framework/online/server/nvRivetMng.h"
#include "game/events/common/center/nvUIEventCenterCommon.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/nvUIEventLeftovers.h"
#include "game/events/common/nvUIEventRegister.h"
#include "game/events/puzzlequest/PuzzleQuestRules.h"
#include "game/player/Player/Player.h"
#include "game/rewards/RewardQueueItem.h"
#include "game/rewards/RewardQueueManager.h"

REGISTER_COMPONENT(uie_PuzzleQuest_Main, nvUIEventMain);

namespace {
/// What a piece token left over at the end is worth.
constexpr int kGoldEach = 5;

[[maybe_unused]] const bool kRegistered = nvUIEventRegister::Add({
    .EventName = uie_PuzzleQuest_Main::kEventName,
    .Main = "PuzzleQuestMain",
    .Button = "PuzzleQuestButton",
    .ButtonOrder = 6,
    .Hooks = LeftoversToGold(kGoldEach),
});

const Json kNone;
}  // namespace

void uie_PuzzleQuest_Main::UIEvent_Init() {
    inst = this;
    // The shared rows are read-only: the main keeps its own copy, keyed in play order.
    const auto rivet = nvRivetMng::inst();
    m_themes = PuzzleQuestRules::NormaliseThemes(rivet ? rivet->GetObjectArray(PuzzleQuestRules::kThemeTable) : Json());
    m_puzzles = rivet ? rivet->GetObjectArray(PuzzleQuestRules::kPuzzleTable) : Json::Object();
}

void uie_PuzzleQuest_Main::UIEvent_Reset(bool bRepeat) {
    const int current = GetIntDB(kTheme);
    ClearDB();
    const int theme = PuzzleQuestRules::NextTheme(m_themes, current, bRepeat);
    SetIntDB(kTheme, theme);
    SetMaxProgress(PuzzleCount());
    m_bReset = true;
    m_bFinalRewardGranting = false;
}

bool uie_PuzzleQuest_Main::IsReset() {
    return std::exchange(m_bReset, false);
}

int uie_PuzzleQuest_Main::ThemeNumber() {
    const int theme = GetIntDB(kTheme);
    if (theme >= 1 && m_themes.Has(PuzzleQuestRules::ThemeKey(theme))) return theme;
    SetIntDB(kTheme, 1);
    return 1;
}

const Json& uie_PuzzleQuest_Main::ThemeRow() {
    const std::string key = PuzzleQuestRules::ThemeKey(ThemeNumber());
    return m_themes.Has(key) ? m_themes[key] : kNone;
}

std::string uie_PuzzleQuest_Main::ThemeName() {
    return ThemeRow()["theme"].AsString();
}

int uie_PuzzleQuest_Main::PuzzleCount() {
    return std::clamp(ThemeRow()["puzzle"].AsInt(), 0, kSlots);
}

const Json& uie_PuzzleQuest_Main::PuzzleRow(int n) {
    const std::string key = PuzzleQuestRules::PuzzleKey(ThemeName(), n);
    return m_puzzles.Has(key) ? m_puzzles[key] : kNone;
}

std::vector<int> uie_PuzzleQuest_Main::PiecePrices() {
    std::vector<int> prices;
    const Json& list = PuzzleRow(Slot() + 1)["puzzle"];
    if (list.IsArray())
        for (const Json& price : list.Items()) prices.push_back(std::max(0, price.AsInt()));
    return prices;
}

bool uie_PuzzleQuest_Main::IsBought(int piece) const {
    const std::vector<int> bought = PuzzleQuestRules::ParsePieces(GetStringDB(kPieces));
    return std::ranges::find(bought, piece) != bought.end();
}

bool uie_PuzzleQuest_Main::IsAllClear() {
    const int count = PuzzleCount();
    return count >= 1 && Slot() >= count;
}

bool uie_PuzzleQuest_Main::BuyPiece(int piece) {
    if (IsAllClear()) return false;
    const std::vector<int> prices = PiecePrices();
    if (piece < 0 || piece >= static_cast<int>(prices.size()) || IsBought(piece)) return false;
    // A free piece is recorded at once; it needs no payment, and the record keeps the puzzle's clear in reach.
    if (prices[piece] > 0 && !UseItem(prices[piece], true)) return false;
    AddStringDB(kPieces, Format("{0},", piece));
    // The payment and its piece are kept together: a kill from here on finds the piece bought and paid once.
    if (const auto player = Player::inst()) player->Save(false);
    return true;
}

std::vector<nvItemPtr> uie_PuzzleQuest_Main::Rewards(const Json& row) {
    std::vector<nvItemPtr> items = GetRewardItems(row, "reward");
    if (const auto center = nvUIEventCenter::inst()) items = center->FilterEventItems(items, false);
    std::erase(items, nullptr);
    return items;
}

bool uie_PuzzleQuest_Main::ClearPuzzle(std::function<void()> done, bool deferDisplay) {
    if (IsAllClear()) return false;
    const int n = Slot() + 1;
    if (!PuzzleQuestRules::AllBought(GetStringDB(kPieces), static_cast<int>(PiecePrices().size()))) return false;
    const std::vector<nvItemPtr> reward = Rewards(PuzzleRow(n));
    SetStringDB(kPieces, "");
    SetIntDB(kSlot, n);
    SetProgress(n);
    const auto center = nvUIEventCenter::inst();
    if (!center || reward.empty()) {
        RewardQueueManager::RequestSave();
        if (done) done();
        return true;
    }
    auto options = RewardCeremonyOptions::Default();
    options->deferDisplay = deferDisplay;
    center->OpenUIEventRewardListCeremony(EventName, reward, std::move(done), options);
    m_deferred = options->deferredItem;
    return true;
}

void uie_PuzzleQuest_Main::ReleaseReward() {
    if (const auto batch = m_deferred.lock(); batch && RewardQueueManager::instance)
        RewardQueueManager::instance->ReleaseDeferred(batch);
    m_deferred.reset();
}

bool uie_PuzzleQuest_Main::GrantFinalReward(bool recovery) {
    if (!IsAllClear() || IsFinish() || m_bFinalRewardGranting) return false;
    m_bFinalRewardGranting = true;
    const auto center = nvUIEventCenter::inst();
    if (recovery && center)
        center->SendLog(kLogTag, Format("최종보상 복구지급 theme={0} slot={1}", ThemeName(), Slot()));
    const std::vector<nvItemPtr> reward = Rewards(ThemeRow());
    if (center && !reward.empty()) center->OpenUIEventRewardListCeremony(EventName, reward);
    SetFinish();
    if (const auto player = Player::inst()) player->Save(false);
    m_bFinalRewardGranting = false;
    return true;
}

SpritePtr uie_PuzzleQuest_Main::PuzzleImage(const std::string& theme, int n, bool grey) const {
    return Sprite::Find(PuzzleQuestRules::PuzzleKey(theme, n) + (grey ? "_grey" : ""));
}
