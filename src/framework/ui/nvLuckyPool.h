#pragma once

#include "engine/scene/Component.h"

/// A marker, by which a node can be searched for.
class nvLuckyPool : public Component {};
