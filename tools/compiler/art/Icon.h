#pragma once

#include "../Build.h"
#include "Bitmap.h"

namespace content {

/// The game's icon for a desktop menu, `side` pixels square: the sprite `name` afloat on a rounded tile of sky and sea,
/// drawn afresh at each size so that the small ones stay sharp. Throws `std::invalid_argument` for an unknown sprite.
Bitmap Icon(Build& build, const std::string& name, int side);

}  // namespace content
