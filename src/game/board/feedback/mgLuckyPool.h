#pragma once

#include <string>

#include "framework/services/pools/zPrefabPool.h"

/// Cheers a piece that came out better than usual.
class mgLuckyPool : public nvPrefabPoolMng {
public:
    /// Plays the rig animation and the sound of that name, at a place in world units.
    void Effect(const std::string& name, Vec2 position);
};
