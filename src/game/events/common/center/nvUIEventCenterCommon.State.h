#pragma once

#include <deque>
#include <memory>
#include <optional>

#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/containers/nvListQueue.h"
#include "framework/services/assets/nvSpriteAtlas.h"
#include "framework/services/pools/zPrefabPool.h"
#include "framework/services/vibration/nvVibrationManagerSO.h"
#include "framework/ui/effects/nvFlyEffectSO.h"
#include "game/events/common/center/nvUIEventCenterCommon.h"
#include "game/events/common/nvUIEventManager.h"
#include "game/events/common/nvUIEventProfileManager.h"
#include "game/events/common/nvUIEventRegister.h"
#include "game/events/common/tables/CUIEventRewardBoxManager.h"
#include "game/events/common/tables/nvUIEventGetItemWhere.h"
#include "game/events/common/tables/nvUIEventItemManager.h"

/// A button check that waits for the one that runs.
struct nvUIEventCheckRequest {
    Ref<Node> Container;
    bool IncludeInactive = false;
    nvUIEventCenterCommon::Action OnEnd;
    bool NewCheck = true;
};

struct nvUIEventCenterCommon::State {
    // ---- The registry (nvUIEventCenterCommon.cpp)
    bool Initialised = false;
    OrderedMap<std::string, nvUIEventHandler> Actions;
    /// The events that button checks have looked at in this run.
    OrderedMap<std::string, nvUIEvent*> Examined;
    OrderedMap<std::string, nvUIEventRegister> Registered;
    OrderedMap<std::string, Ref<nvUIEventMain>> LiveMains;
    OrderedMap<std::string, std::shared_ptr<nvVibrationManagerSO>> Vibrations;
    OrderedMap<std::string, NamedCall> Calls;
    std::optional<std::set<std::string, std::less<>>> EventsOn;
    std::set<std::string, std::less<>> EventItems;
    nvUIEventItemManager ItemManager;
    std::unique_ptr<CUIEventRewardBoxManager> BoxManager;
    nvUIEventGetItemWhereManager WhereManager;
    std::unique_ptr<nvUIEventManager> Definitions;
    std::unique_ptr<nvUIEventProfileManager> Profiles;
    nvEncryptDictionaryPtr CenterDB;
    nvListQueue<Items> RewardItems;
    nvUIEventEarnItem EarnRecord;
    zPrefabPool FlyPool;
    bool FlyPoolReady = false;

    // ---- Runs (nvUIEventCenterCommon.Runs.cpp)
    std::deque<std::string> FinishQueue;
    std::deque<std::string> StartPopups;
    bool ProcessingPopUp = false;

    // ---- Checks (nvUIEventCenterCommon.Checks.cpp)
    int PendingLoads = 0;
    Action CheckEnd;
    bool CheckRunning = false;
    std::deque<nvUIEventCheckRequest> CheckRequests;
    int NewEventStartCount = 0;
    std::optional<std::vector<Ref<nvUIEventButton>>> OrderedButtons;
    bool WaitingAllLoad = false;

    bool IsCheckBusy() const { return CheckRunning || PendingLoads > 0 || WaitingAllLoad; }
    bool InStartPopups(std::string_view event) const {
        return std::ranges::find(StartPopups, event) != StartPopups.end();
    }
};
