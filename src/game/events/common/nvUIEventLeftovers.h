#pragma once

#include <string>

#include "game/events/common/nvUIEventHooks.h"

/// The settlement of an event whose currency is worth gold once the run is over: what is left of it becomes gold at
/// `goldEach`, and the count is spent, so that settling twice pays nothing more. Each settlement is counted under
/// "@TSettle".
nvUIEventHook LeftoversToGold(int goldEach);
