#pragma once

#include <vector>

#include "engine/core/Math.h"

class Graphic;

/// Mixed into a component that may refuse hits on its node and on everything below it.
class HitFilter {
public:
    virtual bool AllowsHit(Vec2 world) const = 0;

protected:
    ~HitFilter() = default;
};

/// Finds what the pointer is on, honouring draw order, sorting overrides, masks and groups. Points are in world units.
namespace HitTest {

/// The topmost raycast target under the point, or null.
Graphic* Topmost(Vec2 point);

/// Every raycast target under the point, topmost first.
std::vector<Graphic*> All(Vec2 point);

}  // namespace HitTest
