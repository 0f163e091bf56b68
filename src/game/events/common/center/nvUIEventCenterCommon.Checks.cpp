#include "game/events/common/buttons/nvUIEventButton.h"
#include "game/events/common/center/nvUIEventCenterCommon.Machine.h"

void nvUIEventCenterCommon::CheckButtonList(Node* container, bool includeInactive, Action onEnd) {
    Machine::CheckButtonList(*this, container, includeInactive, std::move(onEnd), true);
}

void nvUIEventCenterCommon::CheckButtonList(std::vector<Ref<Node>> containers, bool includeInactive, Action onEnd) {
    // Each container's check ends by starting the next one's; the count of new events runs across all of them.
    auto step = std::make_shared<std::function<void(size_t)>>();
    const Ref<nvUIEventCenterCommon> center(this);
    *step = [center, containers = std::move(containers), includeInactive, onEnd = std::move(onEnd),
             weak = std::weak_ptr(step)](size_t index) {
        if (!center || index >= containers.size()) {
            if (onEnd) onEnd();
            return;
        }
        const auto next = weak.lock();
        Machine::CheckButtonList(
            *center, containers[index], includeInactive,
            [next, index] {
                if (next) (*next)(index + 1);
            },
            index == 0);
    };
    // The chain keeps itself alive through the callbacks it hands out.
    const auto keep = step;
    (*keep)(0);
}

void nvUIEventCenterCommon::Machine::CheckButtonList(Center& c, Node* container, bool includeInactive, Action onEnd,
                                                     bool newCheck) {
    State& s = *c.m_state;
    if (s.IsCheckBusy()) {
        s.CheckRequests.push_back({container, includeInactive, std::move(onEnd), newCheck});
        return;
    }
    if (newCheck) s.NewEventStartCount = 0;
    if (!container) {
        if (onEnd) onEnd();
        DrainQueuedCheck(c);
        return;
    }
    s.CheckRunning = true;
    s.CheckEnd = std::move(onEnd);
    s.PendingLoads = 0;
    const std::vector<Ref<nvUIEventButton>> buttons =
        container->GetComponentsInChildren<nvUIEventButton>(includeInactive ? Inactive::Include : Inactive::Skip);
    if (c.WaitAllLoadingThenProcess) {
        s.OrderedButtons = buttons;
        s.WaitingAllLoad = true;
        for (const Ref<nvUIEventButton>& button : buttons) button->SetActive(false);
    }
    for (const Ref<nvUIEventButton>& button : buttons) {
        if (button) button->Check();
    }
    if (s.PendingLoads == 0) c.TryInvokeCheckButtonListEndCallback();
}

void nvUIEventCenterCommon::TryInvokeCheckButtonListEndCallback() {
    State& s = *m_state;
    if (!s.CheckRunning) return Machine::DrainQueuedCheck(*this);
    if (s.PendingLoads > 0) return;
    if (s.WaitingAllLoad && s.OrderedButtons) {
        s.WaitingAllLoad = false;
        return Machine::ProcessOrderedEvents(*this);
    }
    if (s.StartPopups.empty()) Machine::InvokeCheckButtonListEndCallback(*this);
}

void nvUIEventCenterCommon::Machine::InvokeCheckButtonListEndCallback(Center& c) {
    State& s = *c.m_state;
    s.CheckRunning = false;
    s.WaitingAllLoad = false;
    const Action onEnd = std::exchange(s.CheckEnd, {});
    if (onEnd) onEnd();
    DrainQueuedCheck(c);
}

void nvUIEventCenterCommon::Machine::DrainQueuedCheck(Center& c) {
    State& s = *c.m_state;
    if (s.IsCheckBusy() || s.CheckRequests.empty()) return;
    nvUIEventCheckRequest request = std::move(s.CheckRequests.front());
    s.CheckRequests.pop_front();
    CheckButtonList(c, request.Container, request.IncludeInactive, std::move(request.OnEnd), request.NewCheck);
}

void nvUIEventCenterCommon::Machine::ProcessOrderedEvents(Center& c) {
    State& s = *c.m_state;
    const std::vector<Ref<nvUIEventButton>> buttons = s.OrderedButtons.value_or(std::vector<Ref<nvUIEventButton>>{});
    s.OrderedButtons.reset();
    if (buttons.empty()) return InvokeCheckButtonListEndCallback(c);
    for (const Ref<nvUIEventButton>& button : buttons) {
        const nvUIEvent* definition = button ? Examined(c, button->EventName) : nullptr;
        if (definition && definition->IsPlay()) {
            button->SetActive(true);
            c.SendUIState(button->EventName, nvUIEventState::Play);
        }
    }
    s.StartPopups.clear();
    for (const Ref<nvUIEventButton>& button : buttons) {
        const nvUIEvent* definition = button ? Examined(c, button->EventName) : nullptr;
        // An event still in Prepare was refused a start (a screen was open, or one new event a check): it has no
        // popup to show, and queuing it would hold every later check. It starts at a later check.
        if (!definition || definition->GetState() != nvUIEventState::Ready) continue;
        if (c.StartNewEventOneByOne && !s.StartPopups.empty()) break;
        if (!s.InStartPopups(button->EventName)) s.StartPopups.push_back(button->EventName);
    }
    if (s.StartPopups.empty()) return InvokeCheckButtonListEndCallback(c);
    ProcessNextStartPopUp(c);
}

void nvUIEventCenterCommon::OnAddressableLoadStarted() {
    ++m_state->PendingLoads;
}

void nvUIEventCenterCommon::OnAddressableLoadCompleted() {
    Machine::LoadCompleted(*this);
}

void nvUIEventCenterCommon::Machine::LoadCompleted(Center& c) {
    State& s = *c.m_state;
    if (--s.PendingLoads > 0) return;
    s.PendingLoads = 0;
    c.TryInvokeCheckButtonListEndCallback();
}
