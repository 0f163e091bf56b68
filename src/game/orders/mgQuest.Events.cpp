#include "game/orders/mgQuest.h"

#include "engine/core/Strings.h"
#include "framework/online/server/nvRivetMng.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/orders/mgQuestItem.h"
#include "game/orders/prefabQuestBonus1.h"
#include "game/orders/special/mgQuestEvent.h"
#include "game/orders/special/uiEvent.h"
#include "game/shell/Main/Main.h"
#include "game/shell/diagnostics/nvAIDebug.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/orders/OrderTables.h"

namespace {

constexpr std::string_view kOpeningStory = "event_";

/// Each token is "event:end time", and so names one round of an event.
using Tokens = std::set<std::string>;

Tokens parseSignEvents(std::string_view text) {
    const std::vector<std::string> tokens = Strings::Split(text, ',', Strings::Empties::Drop);
    return {tokens.begin(), tokens.end()};
}

std::string signEventID(const std::string& token) {
    return token.substr(0, token.find(':'));
}

int64_t signEventTimer(const std::string& token) {
    const size_t colon = token.find(':');
    return colon == std::string::npos ? 0 : Strings::ParseLong(token.substr(colon + 1)).value_or(0);
}

void Trace(const std::string& text) {
    nvAIDebug::Log("UIEProb", text);
}

/// Drops the items of the rounds that have ended. One that may only be late to load is carried over, so that its
/// items are not added a second time.
void SettleMissingRounds(prefabQuestBonus1& strip, const Tokens& stored, Tokens& current) {
    for (const std::string& token : stored) {
        if (current.contains(token)) continue;
        if (nvUIEventCenter::inst()->IsSurelyEndedEvent(signEventID(token), signEventTimer(token))) {
            strip.RemoveEventItems(signEventID(token));
        } else {
            current.insert(token);
            Trace("token carried over (state unknown): " + token);
        }
    }
}

}  // namespace

void mgQuest::RegistEventItems() {
    if (IsSubQuest || m_bRewardOk) return;
    const std::string& orderId = m_cQuest->ID;
    if (!Board().IsUIEventChecked()) return Trace("registration held back (events not checked yet): quest=" + orderId);
    const Ref<nvUIEventCenter> centre = nvUIEventCenter::inst();
    const std::optional<std::string> running = centre ? centre->GetPlayEventSign() : std::nullopt;
    if (!running) return Trace("registration held back (event signature not ready): quest=" + orderId);

    const std::string head = orderId + "|";
    const std::string storedSign = QuestBonus1->GetEventItemRegistSign();
    if (storedSign == head + *running) return Trace("registration skipped (same signature): " + storedSign);

    Tokens stored, current = parseSignEvents(*running);
    if (storedSign.starts_with(head)) {
        stored = parseSignEvents(storedSign.substr(head.size()));
        SettleMissingRounds(*QuestBonus1, stored, current);
    } else {
        QuestBonus1->RemoveEventItems();
    }

    std::set<std::string> newEvents;
    for (const std::string& token : current) {
        if (!stored.contains(token)) newEvents.insert(signEventID(token));
    }
    if (!newEvents.empty()) AddExpectedItems(newEvents);
    QuestBonus1->SetEventItemRegistSign(head + Strings::Join(",", current));
}

void mgQuest::AddExpectedItems(const std::set<std::string>& events) {
    OrderedMap<std::string, int> counts;
    std::vector<nvItemPtr> expected;
    int level = -1;
    for (const Ref<mgQuestItem>& slot : m_mgQuestItem) {
        if (!slot->IsQuest()) continue;
        if (std::exchange(level, slot->GetItemLevel()) != slot->GetItemLevel()) {
            expected = nvUIEventCenter::inst()->GetExpectedItems(fmt::format("order_{}", level), events);
        }
        for (const nvItemPtr& item : expected) counts[item->xID.AsString()] += item->xNum.AsInt();
    }

    for (const auto& [id, count] : counts)
        QuestBonus1->AddItem(id, count, 0, 0, QuestBonus1ItemType::UIEventItem, false);
    QuestBonus1->Save();
    Trace(fmt::format("registered: quest={} drawing events={}", m_cQuest->ID, Strings::Join(",", events)));
}

void mgQuest::UnlockSpecialOrders(const std::string& rewardId) {
    for (const auto& [key, event] : *GameDataManager::inst()->QuestEventManager) {
        // The order is shown again at every start of the game; only the first time begins the special order.
        const SpecialOrderSave saved(key);
        if (saved.GetState() != SpecialOrderSave::NotStarted) continue;
        if (Main::IsClearTutorialMask(event.Index) || !Strings::Contains(rewardId, key)) continue;

        saved.SetState(SpecialOrderSave::Collecting);
        nvRivetMng::inst()->SetProbabilityItemEnabled(event.RemoveRate,
                                                      fmt::format("@{}_{}", event.RemoveRate, event.ID), true);
        const auto greet = Owned(this, [this](const std::string& code) { OnCallEvent(code); });
        if (!Main::StartStory(std::string(kOpeningStory) + key, greet)) Board().CheckSetEvent(true);
    }
}

void mgQuest::OnCallEvent(const std::string& storyCode) {
    Board().CheckSetEvent(true);
    const std::string key = storyCode.substr(kOpeningStory.size());
    for (const Ref<mgQuestEvent>& panel : Board().GetNode()->GetComponentsInChildren<mgQuestEvent>()) {
        if (panel->EventID == key) Main::GetUI<uiEvent>("Event")->OpenEvent(panel, true);
    }
}
