#include "game/rewards/events/UIEventRewardBoxCeremony.h"

#include "engine/core/Log.h"
#include "engine/scene/Schema.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/rewards/Extensions_ZoviDivave.h"
#include "game/rewards/RewardItems.h"
#include "game/rewards/RewardQueueManager.h"

REGISTER_COMPONENT(UIEventRewardBoxCeremony, zViewBehaviour);

namespace {

/// A table in which a box can hold itself must not draw for ever.
constexpr int kDeepestBox = 4;

UIEventRewardBoxCeremony::Items DrawBox(const std::string& eventName, const std::string& boxId) {
    if (const auto events = nvUIEventCenter::inst()) return events->GetBoxRewardItems(eventName, boxId, false);
    Log::Warning("The box {} of the event {} opens with no event centre, and stays empty", boxId, eventName);
    return {};
}

}  // namespace

void UIEventRewardBoxCeremony::Describe(Schema<UIEventRewardBoxCeremony>& schema) {
    schema.Handler("OnBackKeyClicked", &UIEventRewardBoxCeremony::OnBackKeyClicked);
}

RewardPtr UIEventRewardBoxCeremony::ToReward(const std::string& eventName, const nvItem& item, Vec2 start, int depth) {
    const std::string id = item.xID.AsString();
    if (!RewardItems::IsEventBox(id)) {
        return Reward_SQ::Make(Extensions_ZoviDivave::RewardNameToAssetName(id), item.xNum.AsInt(), start);
    }
    RewardList contents;
    for (int draw = 0; draw < item.xNum.AsInt() && depth < kDeepestBox; ++draw) {
        for (const nvItemPtr& content : DrawBox(eventName, id))
            contents.push_back(ToReward(eventName, *content, start, depth + 1));
    }
    return Reward_SQ::MakeBox(id, std::move(contents), start);
}

void UIEventRewardBoxCeremony::Open(const std::string& eventName, const nvItemPtr& item, Action callback,
                                    Action beforeEnqueue) {
    Open(eventName, Items{item}, std::move(callback), std::move(beforeEnqueue));
}

void UIEventRewardBoxCeremony::OpenWithPositions(const std::string& eventName, const Items& items,
                                                 std::vector<Vec2> positions, Action callback) {
    allItemPositions = std::move(positions);
    Open(eventName, items, std::move(callback));
}

void UIEventRewardBoxCeremony::Open(const std::string& eventName, const Items& items, Action callback,
                                    Action beforeEnqueue) {
    std::vector<Vec2> positions = std::exchange(allItemPositions, {});
    if (items.empty()) {
        if (callback) callback();
        return;
    }
    m_sEventName = eventName;
    positions.resize(items.size());
    RewardList rewards;
    for (size_t i = 0; i < items.size(); ++i) rewards.push_back(ToReward(eventName, *items[i], positions[i]));
    StartSession(std::move(rewards), std::move(callback), beforeEnqueue);
}

void UIEventRewardBoxCeremony::Open(const std::string& eventName, const nvItemPtr& box, const Items& inside,
                                    Action callback) {
    if (!box || !RewardItems::IsBox(box->xID.AsString())) return Open(eventName, inside, std::move(callback));
    m_sEventName = eventName;
    RewardList contents;
    for (const nvItemPtr& item : inside) contents.push_back(ToReward(eventName, *item));
    StartSession({Reward_SQ::MakeBox(box->xID.AsString(), std::move(contents))}, std::move(callback), {});
}

void UIEventRewardBoxCeremony::StartSession(RewardList rewards, Action callback, const Action& beforeEnqueue) {
    // Hiding later would take the ceremony off the back-key stack too.
    hide();
    if (beforeEnqueue) beforeEnqueue();
    const auto queue = RewardQueueManager::instance;
    if (queue) queue->StartRewardSession(std::move(rewards), RewardQueueType::Normal, std::move(callback));
}

bool UIEventRewardBoxCeremony::CheckHasRewardBoxItem(const Items& items) const {
    const auto events = nvUIEventCenter::inst();
    return events && std::ranges::any_of(items, [&](const nvItemPtr& item) {
               return events->IsEventRewardItem(m_sEventName + "/" + item->xID.AsString());
           });
}
