#include "game/rewards/ceremony/UI_Panel_RecieveReward/UI_Panel_RecieveReward.h"

#include <chrono>

#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/SortingOverride.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/rewards/CardAlbumCalls.h"
#include "game/rewards/Extensions_ZoviDivave.h"
#include "game/rewards/RewardQueueManager.h"
#include "game/rewards/ceremony/RewardLayout.h"
#include "game/rewards/ceremony/UI_Reward_Panel.h"

namespace {

constexpr float CHAIN_COLLECT_SPEED = 3;
constexpr float CHAIN_FALLBACK_TIMEOUT = 3;

/// A name for a pack's opening that no other pack has had: the moment in milliseconds and a count within the process.
std::string NewOpeningName() {
    static uint32_t s_count = 0;
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    return std::to_string(now.count()) + "." + std::to_string(++s_count);
}

}  // namespace

bool UI_Panel_RecieveReward::IsMorphCardPackReward(const Reward_SQ& reward) {
    return reward.IsCardPack() && CardAlbumCalls::IsMorphCardPack(reward.assetType());
}

bool UI_Panel_RecieveReward::HasCardPackReward(const RewardList& list) {
    return std::ranges::any_of(list, &Reward_SQ::IsCardPack);
}

// ---- Opening and collecting

Routine UI_Panel_RecieveReward::OpenCardPack(Tile tile) {
    const RewardPtr pack = tile->reward;
    HideAllAnimationPanels();
    // The pack is named before the album records its opening under that name, and the save of the record holds the
    // queue with the name: shown again after a restart, this pack replays its cards, and another of its kind draws.
    if (pack->opening.empty()) {
        pack->opening = NewOpeningName();
        SaveQueue(false);
    }
    // A pack that is paid already was being opened when the last run ended, and shows its opening again: the album
    // replays its record. Should the record be gone, its cards were granted and the pack opens nothing more.
    const std::string packId = nvUIEventCenter::ToActualCardPackId(pack->assetType());
    const bool spent = pack->paid && !CardAlbumCalls::HasPendingOpen(packId, pack->opening);
    const AlbumStep open = spent ? AlbumStep()
                                 : CardAlbumCalls::OpenCardPackRoutine(
                                       Ref(tile->GetNode()), go_TouchToCollect, rect_Center, packId, pack->amount(),
                                       pack->source.empty() ? std::string("etc") : pack->source, pack->opening);
    if (open) {
        // The album grants and saves the cards before it shows them: that save must know that the pack is spent.
        pack->paid = true;
        SaveQueue(false);
        RewardQueueManager::RequestSave();
        FadeOutCurrentBoxPanel();
        co_await open();
    }
    NextCardPack_Refresh();
}

/// For the packs that came out of a box. They go before whatever was waiting.
Routine UI_Panel_RecieveReward::ArrangeCardPacksInFanThenProcess(Tiles packs) {
    constexpr float kStagger = 0.1f;
    const bool single = packs.size() == 1;
    const float seconds = single ? 0.4f : 0.5f;
    waitingPanels.insert(waitingPanels.begin(), packs.begin() + 1, packs.end());
    FanOut(packs, RewardLayout::kCardPackFan, seconds, kStagger, single ? Ease::OutBack : Ease::OutQuad);
    co_await Seconds((packs.size() - 1) * kStagger + seconds);
    co_await ProcessNormalBox(packs.front());
}

void UI_Panel_RecieveReward::CollectCardPack(bool chainAsked) {
    const RewardPtr pack = currentBoxReward;
    const bool wasOpened = pack->paid;
    if (!wasOpened) Extensions_ZoviDivave::KeepUnopened(*pack);
    std::erase(rewards(), pack);
    SaveQueue(true);

    if (!wasOpened) {
        FadeOutCurrentBoxPanel();
        ProcessBoxItemCollectionComplete();
    } else if (chainAsked && CardAlbumCalls::CollectCardsAsync(go_TouchToCollect, CHAIN_COLLECT_SPEED)) {
        Chain_Begin();
        ProcessBoxItemCollectionComplete();
    } else {
        StartRoutine(CollectCardsAndComplete(CardAlbumCalls::CollectCardsRoutine(go_TouchToCollect)));
    }
}

Routine UI_Panel_RecieveReward::CollectCardsAndComplete(AlbumStep collect) {
    if (collect) co_await collect();
    ProcessBoxItemCollectionComplete();
}

// ---- The next pack

void UI_Panel_RecieveReward::NextCardPack_Refresh() {
    const auto& peek = m_ceremonyOptions->getNextCardPackSprite;
    const SpritePtr picture = peek ? peek() : nullptr;
    const bool isLast = waitingPanels.empty() && rewards().size() <= 1;
    _nextCardPackImage->SetSprite(picture);
    _nextCardPackButton->SetActive(picture && isLast && !CardAlbumCalls::IsCycleClosing());
}

void UI_Panel_RecieveReward::OnClickNextCardPack() {
    if (!waitingForTouch || !m_ceremonyOptions->openNextCardPack) return;
    m_nextCardPackRequested = true;
    Click_TouchToCollectButton();
}

void UI_Panel_RecieveReward::Chain_Begin() {
    m_bChainActive = true;
    ++m_nChainGen;
}

void UI_Panel_RecieveReward::Chain_End(bool close) {
    if (std::exchange(m_bChainActive, false) && close) OnClose();
}

/// Closes the screen if the next pack never comes.
Routine UI_Panel_RecieveReward::Chain_FallbackWatch(int generation) {
    const auto isWaiting = [&] {
        return m_bChainActive && m_nChainGen == generation && m_nChainDisplayGen != generation;
    };
    const double deadline = Time::Real() + CHAIN_FALLBACK_TIMEOUT;
    co_await While([&] { return isWaiting() && Time::Real() < deadline; });
    if (isWaiting()) Chain_End(true);
}

/// In a chain the new pack shows over the last one's cards, which are still on their way into the album.
void UI_Panel_RecieveReward::ChainSort_Apply(const Tile& tile) const {
    if (!m_bChainActive) return ChainSort_Restore(tile);
    const Ref<SortingOverride> sorting = tile->GetNode()->GetOrAddComponent<SortingOverride>();
    sorting->SetOrder(SortingOverride::OrderOf(*GetNode()) + 1);
    sorting->SetEnabled(true);
}

void UI_Panel_RecieveReward::ChainSort_Restore(const Tile& tile) {
    if (const auto sorting = tile->GetComponent<SortingOverride>()) sorting->SetEnabled(false);
}
