#pragma once

#include "engine/core/OrderedMap.h"
#include "game/events/common/nvUIEventTypes.h"

class nvEncryptDictionary;
class nvUIEvent;

struct nvUIEventHookContext {
    std::string EventName;
    std::shared_ptr<nvEncryptDictionary> xEventData;
    /// Null for an event with no definition.
    nvUIEvent* Event = nullptr;
    std::string UserID;
    /// The player asked for the settlement.
    bool IsUserRequest = false;
};

/// What the centre may ask of an event whether or not its main is live. Any of these may be left empty; one that throws
/// is logged, and counts as left empty.
struct nvUIEventHook {
    /// May a run start for this player?
    std::function<bool(const nvUIEventHookContext&)> IsTarget;
    /// What the player gets for whatever is left of the run. The centre grants and shows it.
    std::function<std::vector<nvItemPtr>(const nvUIEventHookContext&)> Settle;
    std::function<bool(const nvUIEventHookContext&)> CanBuyPackage;
    std::function<std::vector<nvUIEventLocalPush>(const nvUIEventHookContext&)> GetLocalPushes;
};

/// The hooks by event name, for the life of the process. An event registers its own as the program loads:
/// `const bool kHooked = nvUIEventHooks::Register("TownBingo", {.Settle = PayLeftovers});`
class nvUIEventHooks {
public:
    /// Replaces an earlier hook. False for an empty name.
    static bool Register(const std::string& eventName, nvUIEventHook hook);
    static void Unregister(const std::string& eventName);
    /// Null for none.
    static const nvUIEventHook* TryGet(const std::string& eventName);
    static const OrderedMap<std::string, nvUIEventHook>& All();
};
