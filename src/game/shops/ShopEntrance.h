#pragma once

#include <initializer_list>

#include "engine/scene/Component.h"

class nvPopupEffect;

/// Lets nodes of a shop's popup pop in after its window, each a little after the one before. Returns the popup's
/// entrance, whose `SetActive` then takes each node in or out; none when the popup has no entrance.
Ref<nvPopupEffect> AddPopIns(const Node& popup, std::initializer_list<Node*> targets);
