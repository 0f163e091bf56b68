#pragma once

#include "game/events/common/center/nvUIEventCenterCommon.State.h"
#include "game/events/common/nvUIEventHooks.h"

/// The private steps of the centre, shared by its files. Each takes the centre, whose state it works on.
class nvUIEventCenterCommon::Machine {
public:
    using Center = nvUIEventCenterCommon;

    // ---- Mains (nvUIEventCenterCommon.Runs.cpp)
    static void CreateUIEventState(Center& c, Text event, nvUIEventState state);
    static void InitMain(Center& c, const nvUIEventRegister& entry, Node* root, nvUIEventState state);
    static nvUIEventHandler MakeHandler(Center& c, const std::string& event, nvUIEventHandler main);
    static nvUIEventHookContext MakeHookContext(Center& c, Text event, nvUIEvent* definition);

    // ---- The state machine
    static nvUIEvent* CheckEvent(Center& c, Text event, bool alreadyStarted);
    static bool IsHookTarget(Center& c, Text event, nvUIEvent* definition);
    static void CheckReady(Center& c, Text event);
    static std::any Handle(Center& c, const std::string& event, const nvUIEventHandler& main, nvUIEventAction action,
                           const std::any& argument);
    static void HandleState(Center& c, const std::string& event, const nvUIEventHandler& main, nvUIEventState state);
    static void EnterReady(Center& c, const std::string& event, const nvUIEventHandler& main, nvUIEvent& definition);
    static void CheckFinish(Center& c, const std::string& event, const nvUIEventHandler& main);
    static void StartPopUp(Center& c, Text event);
    static void ProcessNextStartPopUp(Center& c);
    static void ProcessNextUIEvent(Center& c, float waited = 0);
    static bool EndUIEvent(Center& c, Text event);
    static nvUIEvent* Examined(Center& c, Text event);

    // ---- Checks (nvUIEventCenterCommon.Checks.cpp)
    static void CheckButtonList(Center& c, Node* container, bool includeInactive, Action onEnd, bool newCheck);
    static void InvokeCheckButtonListEndCallback(Center& c);
    static void DrainQueuedCheck(Center& c);
    static void ProcessOrderedEvents(Center& c);
    static void LoadCompleted(Center& c);
};
