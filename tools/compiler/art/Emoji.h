#pragma once

#include "Picture.h"

namespace content {

/// The square colour glyph for one emoji, which may be a joined sequence. Safe on any thread. Throws
/// `std::invalid_argument` unless the font has the text as exactly one glyph.
Picture Emoji(const std::string& text);

}  // namespace content
