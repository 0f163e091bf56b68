#pragma once

#include "../Build.h"

namespace content {

/// A PNG of labelled sprites, in the order they are written: those of the atlas or source file called `subject`,
/// and those whose names begin with it. `zoom` is pixels a unit.
std::string ContactSheet(Build& build, const std::string& subject, double zoom);

}  // namespace content
