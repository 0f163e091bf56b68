#pragma once

#include "game/events/common/nvUIEventMain.h"

/// Coffee talk: a ladder of numbered steps, each asking for a number of cups and paying a treat; the last step also
/// pays the ladder's final prize. The window does the work; the main clears the run's keys and counts the steps.
class uie_CoffeeTalk_Main : public nvUIEventMain {
public:
    static void Describe(Schema<uie_CoffeeTalk_Main>& schema) {}
    static constexpr const char* kEventName = "CoffeeTalk";
    /// The live main, or null.
    static inline Ref<uie_CoffeeTalk_Main> inst;

    void UIEvent_Init() override { inst = this; }
    /// Clears the run's keys and writes the number of steps again, which the lobby button shows.
    void UIEvent_Reset(bool bRepeat) override;
    void UIEvent_Action(nvUIEventAction action, const std::any& obj) override {}
};
