#include "game/events/roadrace/uie_RoadEvent_Main.h"

#include "game/events/common/nvUIEventLeftovers.h"
#include "game/events/common/nvUIEventRegister.h"
#include "game/events/roadrace/RoadRaceRules.h"

REGISTER_COMPONENT(uie_RoadEvent_Main, nvUIEventMain);

namespace {
/// What an event item left over at the end is worth.
constexpr int kGoldEach = 5;

[[maybe_unused]] const bool kRegistered = nvUIEventRegister::Add({
    .EventName = uie_RoadEvent_Main::kEventName,
    .Main = "RoadRaceMain",
    .Button = "RoadRaceButton",
    .ButtonOrder = 7,
    .Hooks = LeftoversToGold(kGoldEach),
});
}  // namespace

void uie_RoadEvent_Main::UIEvent_Reset(bool bRepeat) {
    const int theme = GetIntDB(RoadKey::Theme);
    ClearDB();
    SetIntDB(RoadKey::Theme, theme + 1);
}

const CRoadEvent* uie_RoadEvent_Main::GetCurEvent() {
    if (!m_cRoadEventMng) m_cRoadEventMng = CRoadEventManager::FromRivet();
    return m_cRoadEventMng->GetCurEvent(GetIntDB(RoadKey::Theme));
}

void uie_RoadEvent_Main::UIEvent_Info() {
    const CRoadEvent* road = GetCurEvent();
    nvUIEventInfo info;
    if (road && !road->dicBoxRewardByIndex.empty()) {
        const int progress = GetIntDB(RoadKey::Progress);
        for (const auto& [index, item] : road->dicBoxRewardByIndex)
            if (index <= progress) ++info.Progress;
        info.MaxProgress = static_cast<int>(road->dicBoxRewardByIndex.size());
    }
    info.Item = GetItem();
    SendInfo(info);
}
