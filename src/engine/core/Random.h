#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

/// The engine's chance, for the main thread. Unseeded, it differs on each run; after `Seed` it repeats exactly.
namespace Random {

void Seed(uint64_t seed);
uint64_t Next();

/// From `min` up to but not including `max`; `min` when they are equal.
int Range(int min, int max);
/// From `min` to `max`.
float Range(float min, float max);
/// From 0 up to but not including 1.
float Value();

template <class List>
void Shuffle(List& list) {
    using std::swap;
    for (int last = static_cast<int>(std::size(list)) - 1; last > 0; --last) swap(list[last], list[Range(0, last + 1)]);
}

/// One element of a list that is not empty.
template <class List>
decltype(auto) Pick(const List& list) {
    return list[Range(0, static_cast<int>(std::size(list)))];
}

}  // namespace Random
