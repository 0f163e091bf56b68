#pragma once

#include <cstdint>

/// How many times this thread has called `new`.
int64_t AllocationCount();
