#pragma once

#include <string>

/// Lets the running events that pay for this kind of spending drop their items, once for each unit spent.
void EarnDropsForSpending(const std::string& place, int units);
