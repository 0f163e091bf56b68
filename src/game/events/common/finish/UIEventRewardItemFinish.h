#pragma once

#include <functional>
#include <vector>

#include "framework/foundation/cells/nvItem.h"
#include "framework/ui/zViewBehaviour.h"

class MoneyPanel;
class nvUIEventItemPanel;
class nvUIEventMain;

/// Collects the rewards shown on an event screen: they fly one after another into the top bar, or into the event's
/// own counter, and then the screen closes and runs its result. It ignores the back key and, while icons fly, taps.
class UIEventRewardItemFinish : public zViewBehaviour {
public:
    static void Describe(Schema<UIEventRewardItemFinish>& schema);
    /// Between the starts of two flights.
    static constexpr float kFlightGap = 0.2f;

    void Open(Node* tiles, std::function<void()> result, bool bypass);
    void OnClickNextEarnAnim();
    /// Collects the slots without a tap; the event's currency goes into its own counter.
    void SeremOnlyEarnAnim(nvUIEventMain* main, Node* slots, std::function<void()> result);
    void OpenWithItems(const std::vector<nvItemPtr>& items, const std::vector<Vec2>& positions,
                       std::function<void()> result);
    void Close();
    void OnBackKeyClicked() {}
    bool IsBusy() const { return m_nRefClose != 0; }

private:
    /// Runs `fly` as the next flight, and closes `linger` seconds after the last one lands.
    void Schedule(std::function<void()> fly, float linger);
    void CloseIfNothingScheduled();
    void Finish();

    Ref<Node> _seremParentObject;
    Ref<nvUIEventItemPanel> EventItemPanel;
    Ref<MoneyPanel> Money;

    std::function<void()> m_actResult;
    Ref<Node> m_tfItems;
    int m_nRefClose = 0;
    int m_nScheduled = 0;
};
