#pragma once

#include <optional>

#include "game/events/common/nvUIEventMain.h"
#include "game/events/roadrace/CRoadEventManager.h"

/// The road race's main: starts each run with a clean road and the next week's, and reports the boxes reached to the
/// lobby button.
class uie_RoadEvent_Main : public nvUIEventMain {
public:
    static void Describe(Schema<uie_RoadEvent_Main>& schema) {}
    static constexpr const char* kEventName = "RoadRace";
    static inline Ref<uie_RoadEvent_Main> inst;

    void UIEvent_Init() override { inst = this; }
    /// A new run: only the "@" counters survive, and the run counter moves on to the next road.
    void UIEvent_Reset(bool bRepeat) override;
    void UIEvent_Action(nvUIEventAction action, const std::any& obj) override {}
    void UIEvent_Info() override;

    /// The road of the current run, from this main's own copy of the tables.
    const CRoadEvent* GetCurEvent();

private:
    std::optional<CRoadEventManager> m_cRoadEventMng;
};
