#pragma once

#include "../Build.h"

namespace content {

/// The game's icon for a desktop menu, `side` pixels square, as a PNG: the sprite `name` afloat on a tile of sky and
/// sea, drawn afresh at each size so that the small ones stay sharp.
std::string Icon(Build& build, const std::string& name, int side);

}  // namespace content
