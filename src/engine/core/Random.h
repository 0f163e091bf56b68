#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>

/// The engine's chance, for the main thread. Unseeded, it differs on each run; after `Seed` it repeats exactly.
namespace Random {

void Seed(uint64_t seed);
uint64_t Next();
/// The seed of this run (the last one given to `Seed`, else the one drawn at start). Side streams derive their own
/// seeds from it, so that they repeat with the run without taking numbers from the main sequence.
uint64_t Origin();
/// How many times `Seed` was called: a side stream made before the last call is made again.
uint64_t Seedings();
/// A seed for the side stream `name`, fixed by `Origin` and the name.
uint32_t StreamSeed(std::string_view name);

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
