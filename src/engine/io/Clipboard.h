#pragma once

#include <string>

/// The system's clipboard. With no window it is the process's own.
namespace Clipboard {

std::string Text();
void SetText(std::string text);

}  // namespace Clipboard
