#pragma once

#include "framework/ui/zViewBehaviour.h"
#include "game/rewards/Reward_SQ.h"

/// The timed events' way into the reward queue: it fills their boxes from the event box table and starts a session.
/// It never shows itself. The callback runs when the queue is idle again.
class UIEventRewardBoxCeremony : public zViewBehaviour {
public:
    using Action = std::function<void()>;
    using Items = std::vector<nvItemPtr>;

    static void Describe(Schema<UIEventRewardBoxCeremony>& schema);

    void onCreate() override {}
    void onOpen() override {}

    void Open(const std::string& eventName, const nvItemPtr& item, Action callback, Action beforeEnqueue = {});
    void Open(const std::string& eventName, const Items& items, Action callback, Action beforeEnqueue = {});
    /// One position in world units for each item, as far as they reach.
    void OpenWithPositions(const std::string& eventName, const Items& items, std::vector<Vec2> positions,
                           Action callback);
    /// A box whose contents are already known.
    void Open(const std::string& eventName, const nvItemPtr& box, const Items& inside, Action callback);

    bool ShouldOpenBoxCeremony() const { return m_sEventName == "TreasureHunt"; }
    bool CheckHasRewardBoxItem(const Items& items) const;

    /// The entry for one of an event's items. A box is drawn once for each of its count, and so is a box inside it.
    static RewardPtr ToReward(const std::string& eventName, const nvItem& item, Vec2 start = {}, int depth = 0);

private:
    void OnBackKeyClicked() {}
    void StartSession(RewardList rewards, Action callback, const Action& beforeEnqueue);

    std::vector<Vec2> allItemPositions;
    std::string m_sEventName;
};
